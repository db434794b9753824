// ui/kit/hint_text.h — a hint "Tool tip|Status text" split into its two halves.
//
// The text before "|" is the tool tip, the text after it the status line's; a hint
// without "|" is both. "|Status" has no tool tip, "Tip|" no status text.
#pragma once

#include <QString>

namespace kit {

inline QString ToolTipOf(const QString& hint) {
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}

inline QString StatusTipOf(const QString& hint) {
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// Sets both halves on anything with a tool tip and a status tip (a widget, an action).
template <class Target>
void ApplyHint(Target* target, const QString& hint) {
    target->setToolTip(ToolTipOf(hint));
    target->setStatusTip(StatusTipOf(hint));
}

}  // namespace kit
