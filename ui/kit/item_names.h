// ui/kit/item_names.h — the item table's names (game/items.h) as the objectNames of Qt
// objects: a window, a control the game fills or reads, a menu item.
#pragma once

#include <QString>

#include "game/window_game.h"
#include "ui/kit/qt_text.h"

inline QString NameOf(const items::Item& item) { return QtText(item.Name); }
inline QString NameOf(const items::Control& control) { return QtText(control.Name); }
