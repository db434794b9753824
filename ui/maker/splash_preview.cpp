// ui/maker/splash_preview.cpp — the start window filled by the game and rendered.
#include "ui/maker/splash_preview.h"

#include <QPainter>

#include "game/items.h"
#include "game/jigsaw.h"
#include "game/quiet_host.h"
#include "ui/dialogs/splash_form.h"
#include "ui/kit/control_style.h"
#include "ui/kit/qt_text.h"

namespace {

// The game's requests for the start window's controls, carried out on one SplashForm.
class SplashHost final : public QuietHost {
public:
    explicit SplashHost(SplashForm& form) : m_form(form) {}
    void SetControlText(ControlRef r, std::string_view text) override {
        if (QWidget* w = Find(r)) controls::SetText(*w, text);
    }
    void SetControlColour(ControlRef r, std::uint32_t rgb) override {
        if (QWidget* w = Find(r)) controls::SetColour(*w, rgb);
    }
    void SetControlFont(ControlRef r, const ControlFont& font) override {
        if (QWidget* w = Find(r)) controls::SetFont(*w, font);
    }
    void SetControlVisible(ControlRef r, bool visible) override {
        if (QWidget* w = Find(r)) w->setVisible(visible);  // the start window closes up itself
    }

private:
    QWidget* Find(ControlRef r) const {
        if (r.Window != items::SplashMemo.Window) return nullptr;
        return m_form.findChild<QWidget*>(QtText(r.Control));
    }
    SplashForm& m_form;
};

}  // namespace

QPixmap RenderSplash(const gift::TGiftRecord& record, SplashKind kind, qreal pixelRatio) {
    SplashForm form;
    // Shown, though never on the screen: the start window follows its memo's hiding as
    // it does in the player, where it is on the screen when the game fills it.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    SplashHost host(form);
    TJigsaw jigsaw(host);
    jigsaw.Gift = record;
    if (kind == SplashKind::Opening) {
        jigsaw.ShowOpeningMessage();
    } else {
        form.MakeClosingVariant();
        jigsaw.ShowClosingMessage(true);
    }
    form.ensurePolished();
    QPixmap pixmap(form.size() * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::black);
    form.render(&pixmap);
    return pixmap;
}
