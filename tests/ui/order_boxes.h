// tests/ui/order_boxes.h — answers the order form's message boxes and file questions in
// tests, and remembers what was shown.
#pragma once

#include <QApplication>
#include <QStringList>
#include <deque>
#include <vector>

#include "ui/kit/prompt_boxes.h"

struct BoxRecorder {
    struct Shown {
        promptbox::Kind kind;
        QString text;
        bool busyCursor;  // the busy cursor was still up while the box showed
    };
    std::vector<Shown> shown;
    std::deque<bool> answers;  // taken in order by questions; No once they run out
    std::deque<QString> files;  // taken in order by file questions; cancel once they run out
    int fileQuestions = 0;

    BoxRecorder() {
        promptbox::SetBoxAnswerer([this](const promptbox::Box& box) {
            shown.push_back({box.kind, box.text, QApplication::overrideCursor() != nullptr});
            if (box.kind != promptbox::Kind::Question) return true;
            if (answers.empty()) return false;
            const bool yes = answers.front();
            answers.pop_front();
            return yes;
        });
        promptbox::SetFileAnswerer([this](const QString&) {
            ++fileQuestions;
            if (files.empty()) return QString();
            const QString file = files.front();
            files.pop_front();
            return file;
        });
    }
    ~BoxRecorder() {
        promptbox::SetBoxAnswerer({});
        promptbox::SetFileAnswerer({});
    }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    QStringList Texts() const {
        QStringList texts;
        for (const Shown& s : shown) texts << s.text;
        return texts;
    }
};
