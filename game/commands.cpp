// game/commands.cpp — the command table: what each menu item, toolbar button and pop-up
// item does, by its name in game/items.h.
//
// Items that share a command share its handler (Hint1 and Hint2, ArrangeInGrid, its
// pop-up twin and SpeedGrid). An option item's check mark is its stored value: the
// handler toggles it through the host and the game follows the new mark. The window
// forwards every pick here, and so does the script runner of `play`.
#include "game/items.h"
#include "game/jigsaw.h"

namespace {

// The board layer names its menus and the outline option itself; they are the table's.
static_assert(items::PopupPiece.Name == kPopupPieceMenu);
static_assert(items::PopupPlay.Name == kPopupPlayMenu);
static_assert(items::Outlines.Name == kOutlinesItem);

constexpr std::string_view kAlternativeReminder =
    "Alternative mouse action is enabled.  Don't forget to enable \"Options/Rotating Pieces\" "
    "for piece rotation!";

// Toggles an option's check mark; returns the new mark.
bool Toggle(Host& host, const items::Item& item) {
    const bool on = !host.IsChecked(item);
    host.CheckItem(item, on);
    return on;
}

}  // namespace

bool TJigsaw::RunItem(std::string_view name) {
    const items::Item* item = items::Find(name);
    if (!item) return false;
    Host& host = Screen();
    const auto sortByShape = [&] { return host.IsChecked(items::SortByShape); };
    const auto sortByColour = [&] { return host.IsChecked(items::SortByColor); };
    using Command = items::CommandId;
    switch (item->Command) {
        case Command::None:
        case Command::FileExit:
        case Command::Music:
        case Command::BackgroundColor:
        case Command::RightMouseButton:
            return false;  // the window's own: closing, the tune, its two dialogs

        case Command::Toolbar:
        case Command::Statusbar: {
            const bool toolbar = item->Command == Command::Toolbar;
            const bool on = Toggle(host, toolbar ? items::Toolbar : items::Statusbar);
            host.SetControlVisible(toolbar ? items::SpeedBar : items::StatusLine, on);
            const gfx::Point area = host.PlayAreaSize();
            ResizeBoard(area.X, area.Y);
            break;
        }
        case Command::Zoompicture:
            if (IsPlaying()) host.ShowModal(items::ZoomForm);
            break;
        case Command::ArrangeAtEdge: ArrangeAtEdge(sortByShape(), sortByColour()); break;
        case Command::ArrangeInGrid: ArrangeInGrid(sortByShape(), sortByColour()); break;
        case Command::Disarrange: Disarrange(false); break;
        case Command::PieceSize: {
            if (!IsPlaying()) break;
            const bool ok = host.ShowModal(items::PieceSizeDlg);
            if (!host.LetEventsRun()) break;  // the window is closing
            if (ok) ChangePieceSize(host.ControlNumber(items::PieceSizeScale));
            break;
        }

        case Command::Picture: {
            const bool on = Toggle(host, items::Picture);
            if (IsPlaying()) host.ShowWindow(items::OverlayForm, on);
            break;
        }
        case Command::Sound: {
            const bool on = Toggle(host, items::Sound);
            host.CheckItem(items::SpeedSound, on);
            SetSound(on);
            break;
        }
        case Command::Outlines:
            // The board is drawn again with the new mark here: a paint only copies it.
            Toggle(host, items::Outlines);
            ApplyOutlines();
            if (IsPlaying()) host.InvalidateBoard(BoardArea());
            break;
        case Command::Shadows: SetShadows(Toggle(host, items::Shadows)); break;
        case Command::SortByShape: Toggle(host, items::SortByShape); break;
        case Command::SortByColor: Toggle(host, items::SortByColor); break;
        case Command::ShowTimer: {
            const bool on = Toggle(host, items::ShowTimer);
            if (IsPlaying()) host.SetControlVisible(items::TimerStatus, on);
            break;
        }
        case Command::ShowNum: {
            const bool on = Toggle(host, items::ShowNum);
            if (IsPlaying()) host.SetControlVisible(items::SolvedStatus, on);
            break;
        }
        case Command::Rotation: SetRotation(!host.IsChecked(items::Rotation)); break;

        case Command::AllowCheating: SetCheating(Toggle(host, items::AllowCheating), true); break;
        case Command::Hint: Hint(); break;
        case Command::RightWayUpAll: RightWayUpAll(); break;
        case Command::Solve:
            host.ShowWindow(items::SolveDlg, true);
            AutoSolve();
            host.ShowWindow(items::SolveDlg, false);
            break;

        case Command::HelpQuick: host.ShowModal(items::QuickHelpDlg); break;
        case Command::HelpOrder: host.ShowModal(items::OrderDlg); break;
        case Command::HelpAboutJig:
            FillAboutInfo();
            host.ShowModal(items::AboutJigDlg);
            break;
        case Command::HelpAbout: host.ShowModal(items::AboutBox); break;

        // The piece menu's commands act on the piece the menu was opened over.
        case Command::RotateRight:
            if (IsPlaying() && DownPiece) RotateGroup(*DownPiece, 1, true);
            break;
        case Command::RotateLeft:
            if (IsPlaying() && DownPiece) RotateGroup(*DownPiece, 3, true);
            break;
        case Command::Unlock:
            if (IsPlaying()) Unlock();
            break;
        case Command::SendToBack:
            if (IsPlaying()) SendToBack();
            break;
        case Command::ShowNeighbour: ShowNeighbour(); break;
        case Command::FetchNeighbour: FetchNeighbour(); break;
        case Command::RightWayUpPiece: RightWayUpPiece(); break;
    }
    return true;
}

void TJigsaw::SetBoardColour(std::uint32_t rgb) {
    FBoardColour = rgb & 0x00FFFFFFu;
    Screen().SetControlColour(items::MainBackground, FBoardColour);
    ResizeBoard(FBoardWidth, FBoardHeight);
    if (IsPlaying()) Screen().InvalidateBoard(BoardArea());
}

void TJigsaw::SetRightButtonAction(std::uint8_t action) {
    FAlternativeMouse = action == 1;
    if (FAlternativeMouse && !Screen().IsChecked(items::Rotation))
        Screen().Inform(kAlternativeReminder);
}
