// ui/kit/prompt_boxes.h — the message boxes and the save-file question of the order form and
// the web link, shown through one place so that tests can answer them without a user.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace promptbox {

enum class Kind {
    Plain,        // a message with OK and no icon
    Information,  // "Information", OK
    Question,     // "Confirm", Yes and No
    Error,        // an error the user should know about, OK
};

struct Box {
    Kind kind;
    QString text;
};

// Shows the box modally over `parent`. A question returns true for Yes; every other box
// returns true.
bool Show(QWidget* parent, Kind kind, const QString& text);

// Asks for the name of a file to write, adding `suffix` when the name has none and asking
// before an existing file is replaced; empty when the user cancels.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter, const QString& suffix);

// Tests answer the boxes and the file question themselves; an empty function brings back
// the real dialogs.
void SetBoxAnswerer(std::function<bool(const Box&)> answer);
void SetFileAnswerer(std::function<QString(const QString& caption)> answer);

}  // namespace promptbox
