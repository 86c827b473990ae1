#pragma once

// A picture (a map, a group's image, a format's bitmap) kept in a column: the file the user chooses
// is read whole into the current row.

#include <QString>

namespace db {
class ClientDataSet;
}

// The user chooses a file (the open dialog shows `filtro`) and its bytes become `campo` of the current
// row of `ds`, the row put in edit. False when there is no row, nothing was chosen, the file could not
// be read (the error handler says why) or the row refused the value.
bool cargue_archivo(db::ClientDataSet *ds, const QString &campo, const QString &filtro);
