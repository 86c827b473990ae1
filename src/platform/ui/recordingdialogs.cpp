/*
 * Answers dialog calls without showing anything and keeps a record of them. The expect methods
 * append to the queue script_; a question, input or file call has take() remove the head when it
 * fits, falls back to the defaults otherwise, and then appends a Call to calls_. Messages are
 * recorded but leave the queue alone. Answers must be queued in the order of the calls: an entry
 * that does not fit stays at the head and blocks those behind it, adding a line to mismatches_ at
 * each attempt.
 */
#include "platform/ui/recordingdialogs.h"

namespace ui {

// Returns the object itself so that expectations can be chained in the order they will be used,
// for instance a Yes followed by an input text.
RecordingDialogs &RecordingDialogs::expectQuestion(Answer answer)
{
    Scripted s;
    s.fits = Fits::Question;
    s.button = answer;
    script_.push_back(s);
    return *this;
}

RecordingDialogs &RecordingDialogs::expectInput(const QString &text)
{
    Scripted s;
    s.fits = Fits::Input;
    s.values = QStringList{text};
    script_.push_back(s);
    return *this;
}

RecordingDialogs &RecordingDialogs::expectFile(const QString &fileName, int filterIndex)
{
    return expectFiles(QStringList{fileName}, filterIndex);
}

RecordingDialogs &RecordingDialogs::expectFiles(const QStringList &fileNames, int filterIndex)
{
    Scripted s;
    s.fits = Fits::Files;
    s.values = fileNames;
    s.filterIndex = filterIndex;
    script_.push_back(s);
    return *this;
}

RecordingDialogs &RecordingDialogs::expectDirectory(const QString &dir)
{
    Scripted s;
    s.fits = Fits::Directory;
    s.values = QStringList{dir};
    script_.push_back(s);
    return *this;
}

RecordingDialogs &RecordingDialogs::expectCancel()
{
    script_.push_back(Scripted{});
    return *this;
}

void RecordingDialogs::setDefaultAnswer(Answer answer)
{
    // A separate flag is needed because each Answer value is a real button and none can mean "not
    // set". Clearing resets only the flag, and the old value is then ignored.
    hasDefaultAnswer_ = true;
    defaultAnswer_ = answer;
}

void RecordingDialogs::clearDefaultAnswer()
{
    hasDefaultAnswer_ = false;
}

void RecordingDialogs::setDefaultInput(const QString &text, bool accepted)
{
    defaultInput_ = text;
    defaultInputAccepted_ = accepted;
}

void RecordingDialogs::setDefaultFile(const QString &fileName, int filterIndex)
{
    // An empty name becomes an empty list, which askFiles() takes as a cancelled dialog. A list
    // holding one empty string would count as accepted.
    defaultFiles_ = fileName.isEmpty() ? QStringList() : QStringList{fileName};
    defaultFilterIndex_ = filterIndex;
}

QStringList RecordingDialogs::texts() const
{
    QStringList list;
    for (const Call &c : calls_)
        list << c.text;
    return list;
}

QStringList RecordingDialogs::texts(Kind kind) const
{
    QStringList list;
    for (const Call &c : calls_)
        if (c.kind == kind)
            list << c.text;
    return list;
}

QString RecordingDialogs::lastText() const
{
    return calls_.isEmpty() ? QString() : calls_.last().text;
}

RecordingDialogs::Call RecordingDialogs::lastCall() const
{
    // With nothing recorded the caller gets a default Call, since last() must not be used on an
    // empty list.
    return calls_.isEmpty() ? Call() : calls_.last();
}

int RecordingDialogs::count(Kind kind) const
{
    int n = 0;
    for (const Call &c : calls_)
        if (c.kind == kind)
            ++n;
    return n;
}

QString RecordingDialogs::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Information: return QStringLiteral("information");
    case Kind::Warning: return QStringLiteral("warning");
    case Kind::Error: return QStringLiteral("error");
    case Kind::Question: return QStringLiteral("question");
    case Kind::InputText: return QStringLiteral("inputText");
    case Kind::InputPassword: return QStringLiteral("inputPassword");
    case Kind::OpenFile: return QStringLiteral("openFileName");
    case Kind::OpenFiles: return QStringLiteral("openFileNames");
    case Kind::SaveFile: return QStringLiteral("saveFileName");
    case Kind::Directory: return QStringLiteral("existingDirectory");
    }
    return QStringLiteral("?");
}

// Moves the head of the script into `answer` and returns true when it fits the call. On false both
// the script and `answer` are left as they were, and the caller goes on with its defaults.
bool RecordingDialogs::take(Fits fits, Kind kind, Scripted *answer)
{
    // An empty script is not a mismatch: the defaults answer without a note.
    if (script_.empty())
        return false;
    const Scripted &head = script_.front();
    // An entry marked Any fits whichever asking call comes next. question() reads it as the escape
    // button, inputText() as not accepted and askFiles() as no names.
    if (head.fits != fits && head.fits != Fits::Any) {
        // Indexed by the integer value of Fits, so the texts must follow the order of that
        // enumeration.
        static const char *const names[] = {"a question's answer", "an input text", "file names", "a folder",
                                            "a cancel"};
        // The current call is not in calls_ yet, hence the + 1: after two recorded calls the note
        // says call 3. Messages count in this number too.
        mismatches_ << QStringLiteral("%1 call %2 found %3 at the head of the script")
                           .arg(kindName(kind))
                           .arg(calls_.size() + 1)
                           .arg(QLatin1String(names[int(head.fits)]));
        return false;
    }
    *answer = head;
    // `head` refers into the queue and is invalid after this, so the entry had to be copied out
    // first.
    script_.pop_front();
    return true;
}

void RecordingDialogs::message(Kind kind, const QString &text, const QString &caption)
{
    noteMessage();
    Call c;
    c.kind = kind;
    c.caption = captionOr(caption);
    c.text = text;
    c.buttons = Answer::Ok;
    // A message offers just Ok, so its answer is fixed and no scripted entry is used up.
    c.answer = answerName(Answer::Ok);
    calls_ << c;
}

void RecordingDialogs::information(const QString &text, const QString &caption)
{
    message(Kind::Information, text, caption);
}

void RecordingDialogs::warning(const QString &text, const QString &caption)
{
    message(Kind::Warning, text, caption);
}

void RecordingDialogs::error(const QString &text, const QString &caption)
{
    message(Kind::Error, text, caption);
}

Answer RecordingDialogs::question(const QString &text, const QString &caption, Answers buttons,
                                  Answer defaultButton)
{
    if (!buttons)
        buttons = Answer::Ok;
    // The box's default button is the last resort, used when neither the script nor a default
    // answer decides.
    const Answer shownDefault = defaultButtonOf(buttons, defaultButton);
    Answer result = shownDefault;
    Scripted s;
    if (take(Fits::Question, Kind::Question, &s)) {
        if (s.fits == Fits::Any) {
            result = escapeButtonOf(buttons);
        } else {
            result = s.button;
            // The note does not change the outcome: the scripted answer is still returned, even
            // though the box has no such button.
            if (!buttons.testFlag(result))
                mismatches_ << QStringLiteral("question call %1 was answered %2, a button it does not offer")
                                   .arg(calls_.size() + 1)
                                   .arg(answerName(result));
        }
    } else if (hasDefaultAnswer_ && buttons.testFlag(defaultAnswer_)) {
        // Also reached when the script's head did not fit. A default answer the box does not offer
        // is passed over: with Yes as default, a box with Ok alone keeps its own default button.
        result = defaultAnswer_;
    }

    Call c;
    c.kind = Kind::Question;
    c.caption = captionOr(caption);
    c.text = text;
    c.buttons = buttons;
    c.defaultButton = shownDefault;
    c.answer = answerName(result);
    calls_ << c;
    return result;
}

QString RecordingDialogs::inputText(const QString &caption, const QString &prompt, const QString &defaultText,
                                    bool *ok, bool password)
{
    const Kind kind = password ? Kind::InputPassword : Kind::InputText;
    QString text = defaultInput_;
    bool accepted = defaultInputAccepted_;
    Scripted s;
    if (take(Fits::Input, kind, &s)) {
        // A scripted cancel overrides the default input, even one set as accepted.
        accepted = s.fits != Fits::Any;
        text = accepted ? s.values.value(0) : QString();
    }
    // The default input can carry a text and still be set as not accepted; its text must not reach
    // the caller.
    if (!accepted)
        text.clear();

    Call c;
    c.kind = kind;
    c.caption = captionOr(caption);
    c.text = prompt;
    // For a password neither the proposed nor the entered text is recorded; only the caller
    // receives it.
    c.value = password ? QString() : defaultText;
    c.answer = password ? QString() : text;
    c.accepted = accepted;
    calls_ << c;
    if (ok)
        *ok = accepted;
    return text;
}

QStringList RecordingDialogs::askFiles(Kind kind, const QString &caption, const QString &dir,
                                       const QString &filter, QString *selectedFilter)
{
    // Opening one file, opening several and saving share the same kind of scripted entry; only
    // folders have their own.
    const Fits fits = kind == Kind::Directory ? Fits::Directory : Fits::Files;
    QStringList names = defaultFiles_;
    int index = defaultFilterIndex_;
    Scripted s;
    if (take(fits, kind, &s)) {
        names = s.fits == Fits::Any ? QStringList() : s.values;
        index = s.filterIndex;
    }
    // Only openFileNames() may return several names. For the others a scripted list of a and b
    // becomes a alone, in the record as well.
    if (kind != Kind::OpenFiles && names.size() > 1)
        names = names.mid(0, 1);
    const bool accepted = !names.isEmpty();

    // The chosen type is written only for an accepted file dialog; after a cancel the caller's
    // variable keeps its value.
    if (accepted && selectedFilter && kind != Kind::Directory) {
        const QStringList types = filterList(filter);
        // The index counts from 0. With two types, 1 picks the second, while 2 leaves a note and
        // clears the caller's variable. A filter without types does neither.
        if (index >= 0 && index < types.size()) {
            *selectedFilter = types.at(index);
        } else if (!types.isEmpty()) {
            mismatches_ << QStringLiteral("%1 call %2 chose type %3 of a filter with %4 types")
                               .arg(kindName(kind))
                               .arg(calls_.size() + 1)
                               .arg(index)
                               .arg(types.size());
            selectedFilter->clear();
        }
    }

    Call c;
    c.kind = kind;
    c.caption = captionOr(caption);
    // A file dialog has no message of its own, so its caption serves as the text that texts() and
    // lastText() return.
    c.text = c.caption;
    c.value = filter;
    c.dir = dir;
    // Several names are recorded in one string, one per line.
    c.answer = names.join(QLatin1Char('\n'));
    c.accepted = accepted;
    calls_ << c;
    return names;
}

QString RecordingDialogs::openFileName(const QString &caption, const QString &dir, const QString &filter,
                                       QString *selectedFilter)
{
    // value(0) gives an empty string for an empty list, so a cancel reaches the caller as an empty
    // name.
    return askFiles(Kind::OpenFile, caption, dir, filter, selectedFilter).value(0);
}

QStringList RecordingDialogs::openFileNames(const QString &caption, const QString &dir, const QString &filter,
                                            QString *selectedFilter)
{
    return askFiles(Kind::OpenFiles, caption, dir, filter, selectedFilter);
}

QString RecordingDialogs::saveFileName(const QString &caption, const QString &dir, const QString &filter,
                                       QString *selectedFilter)
{
    return askFiles(Kind::SaveFile, caption, dir, filter, selectedFilter).value(0);
}

QString RecordingDialogs::existingDirectory(const QString &caption, const QString &dir)
{
    // A folder dialog has no file types, so there is no filter to record and none to hand back.
    return askFiles(Kind::Directory, caption, dir, {}, nullptr).value(0);
}

}  // namespace ui
