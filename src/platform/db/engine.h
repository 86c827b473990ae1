#pragma once

#include <QString>

#include <sys/types.h>

namespace db {

// Points the Firebird client library at the program's own configuration folder before the first
// database call: the system's Firebird root with ServerMode = SuperClassic, so that several
// programs of the same account (the inventory, the database tool, the tests) share one embedded
// database. Returns the folder. Does nothing when FIREBIRD is set already by the caller's
// environment. When no private folder can be had it leaves FIREBIRD unset (the engine then reads
// the system's own configuration, one program per database) and returns empty.
QString useEmbeddedEngine();

// Firebird's client library answers SIGINT and SIGTERM by shutting down every attachment of the
// process at once, behind the program's back (the program ran on with dead connections). A program
// that closes itself on those signals, writing its exit row first, calls this so the library leaves
// its connections alone; they are released when the program ends. False when the library refused.
bool leaveSignalsToTheProgram();

// The pieces of useEmbeddedEngine. The engine loads whatever plugins.conf, firebird.conf and
// modules its configuration folder names, so that folder must be one nobody else can write to and
// must hold nothing but what the program put there.
namespace engine {

// The system's Firebird root (the folder that holds plugins/), empty when Firebird is not installed.
QString systemRoot();

// Where the folder of user `uid` lives: $XDG_RUNTIME_DIR/velquor-firebird when that variable names
// a folder of the user closed to everybody else, else <cache>/velquor/firebird (XDG_CACHE_HOME, or
// ~/.cache of the user's home). Never the shared temporary folder.
QString engineFolderPath(uid_t uid);

// True when `folder` may hold the configuration of user `uid`: a real directory (a symbolic link is
// refused, checked with lstat), owned by `uid`, with no access for group or others, and every folder
// above it owned by `uid` or root and writable by others only with the sticky bit (so nobody else
// can rename it or put another one in its place).
bool engineFolderIsTrusted(const QString &folder, uid_t uid);

// Makes `folder` (a trusted folder) hold exactly what the program writes for the Firebird root
// `root`: a symbolic link to each entry of the root, a firebird.conf of the root's text plus
// ServerMode = SuperClassic, and intl/ with copies of the root's character-set files. Any other
// entry, a link pointing elsewhere, a file of other content or of another owner is removed, and what
// is missing or wrong is written again. False when something could not be removed or written.
bool refreshEngineFolder(const QString &folder, const QString &root, uid_t uid);

// The folder to use for `path`: created private when missing (with the missing folders above it);
// when it exists but is not trusted it is removed and made again if it belongs to `uid`, else a new
// private folder beside it is used. The folder's contents are then refreshed under a lock, so that
// programs starting together do not undo each other's writes. Empty when no trusted folder can be
// had or its contents cannot be put right.
QString prepareEngineFolder(const QString &path, uid_t uid, const QString &root);

}  // namespace engine

}  // namespace db
