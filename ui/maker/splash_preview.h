// ui/maker/splash_preview.h — pictures of the gift's start and closing windows, drawn by
// the player's own start window and filled by the player's own code.
//
// A fresh SplashForm, never shown, is filled through a host of its own by TJigsaw's
// ShowOpeningMessage or ShowClosingMessage from the record, exactly as the player fills
// it, and then rendered into a pixmap at the screen's pixel ratio (sharp on HiDPI).
#pragma once

#include <QPixmap>

#include "gift/record.h"

enum class SplashKind { Opening, Closing };

QPixmap RenderSplash(const gift::TGiftRecord& record, SplashKind kind, qreal pixelRatio);
