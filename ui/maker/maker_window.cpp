// ui/maker/maker_window.cpp — MakerWindow: its controls and how they follow the document.
#include "ui/maker/maker_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "game/tune_file.h"
#include "gift/colour.h"
#include "media/music_player.h"
#include "tools/maker/make_options.h"
#include "ui/kit/qt_colour.h"
#include "ui/kit/qt_text.h"
#include "ui/maker/cut_view.h"
#include "ui/maker/font_choice.h"
#include "ui/maker/splash_preview.h"

namespace {

// For larger counts the slider rests at its right end while the spin box holds the real number:
// 5000 pieces leave the slider at 1000.
constexpr int kSliderMost = 1000;  // the slider's reach; the number goes on to 65535

// Taken from the record's field name and not from a translated label, so a widget can be found by
// the same name in whichever language the window is shown. AddTextField appends "Limit" and
// "Problem" to it for the labels around the edit.
QString ObjectName(maker::TextField field) { return QString::fromLatin1(maker::InfoOf(field).RecordName); }

// The explicit hide() matters: Qt shows child widgets along with their window except those hidden
// explicitly, so the label takes no room in its layout until ShowProblem gives it a text.
QLabel* ProblemLabel(const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
    label->setPalette(p);
    label->hide();
    return label;
}

// An empty problem hides the label, which closes the gap in the form. The label must already sit
// in the window's layouts when this runs, since making a QLabel without a parent visible opens it
// as a window of its own.
void ShowProblem(QLabel* label, const QString& problem) {
    label->setText(problem);
    label->setVisible(!problem.isEmpty());
}

// The button is made without a parent; the caller has to put it in a layout, which gives it its
// parent and so its owner.
QPushButton* Button(const QString& name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setToolTip(tip);
    return b;
}

}  // namespace

// The order of the steps matters. The actions come first because MakeSettings reads the tooltip of
// m_tryAction; all controls must exist before FillForm writes to them; and the timer must exist
// before the document's changed signal is connected to SchedulePreviews, which starts it.
MakerWindow::MakerWindow(QWidget* parent) : QMainWindow(parent), m_playerPath(maker::DefaultPlayerPath()) {
    setObjectName(QStringLiteral("MakerWindow"));
    setAcceptDrops(true);
    MakeActions();

    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    m_cutView = new CutView(m_document);
    row->addWidget(m_cutView, 1);
    row->addWidget(MakeSettings());
    row->addWidget(MakePreviews());
    setCentralWidget(central);
    statusBar();

    // Each start() of a running single-shot timer begins the wait again, so a burst of edits costs
    // one rendering: changes at 0, 40 and 80 ms are drawn once, at about 140 ms.
    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(60);  // typing runs on; the previews follow a pause
    connect(m_previewTimer, &QTimer::timeout, this, &MakerWindow::RenderPreviews);
    // The changed signal refreshes the previews and the cut's state but does not refill the
    // controls. Code that alters the document other than through a control's own edit must
    // therefore update the form itself, as the handlers of NewSeed and RemoveTune do.
    connect(&m_document, &MakerDocument::changed, this, &MakerWindow::SchedulePreviews);
    connect(&m_document, &MakerDocument::changed, this, &MakerWindow::ShowCutState);
    connect(&m_document, &MakerDocument::previewChanged, this, &MakerWindow::ShowCutState);
    connect(&m_document, &MakerDocument::modifiedChanged, this, &MakerWindow::ShowTitle);
    FillForm();
    // Called directly for the first pictures, since the timer starts only after a change in the
    // document. It also sets m_previewed, against which later changes are compared.
    RenderPreviews();
    resize(1360, 880);
}

MakerWindow::~MakerWindow() = default;

// Save, Save As and Try It are kept in members because ShowCutState enables and disables them with
// the document's CanSave; Open and Quit stay available, so their actions are connected and not
// kept.
void MakerWindow::MakeActions() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    // Each call appends to the File menu at once, so the order of the calls and of the separators
    // between them is the order of the menu.
    const auto make = [&](const char* name, const QString& text, const QKeySequence& keys, const QString& tip) {
        auto* a = file->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        a->setToolTip(tip);
        a->setStatusTip(tip);
        return a;
    };
    connect(make("FileOpen", tr("&Open…"), QKeySequence::Open, tr("Open a photo or a gift")),
            &QAction::triggered, this, &MakerWindow::OpenClick);
    m_saveAction = make("FileSave", tr("&Save"), QKeySequence::Save, tr("Save the gift"));
    connect(m_saveAction, &QAction::triggered, this, &MakerWindow::SaveClick);
    m_saveAsAction = make("FileSaveAs", tr("Save &As…"), QKeySequence(tr("Ctrl+Shift+S")),
                          tr("Save the gift under another name: a self-contained gift, or a .tgift gift file"));
    connect(m_saveAsAction, &QAction::triggered, this, &MakerWindow::SaveAsClick);
    file->addSeparator();
    m_tryAction = make("TryIt", tr("&Try It"), QKeySequence(tr("Ctrl+T")),
                       tr("Play the puzzle in the player, without saving it"));
    connect(m_tryAction, &QAction::triggered, this, &MakerWindow::TryItClick);
    file->addSeparator();
    connect(make("FileQuit", tr("&Quit"), QKeySequence::Quit, tr("Close the gift maker")),
            &QAction::triggered, this, &QWidget::close);
}

// Builds the scrolling column of groups with a fixed row of buttons below it. MakeActions must
// have run, as the Try It button borrows its action's tooltip. The two buttons lead to the same
// slots as the menu's actions, and ShowCutState switches both pairs together.
QWidget* MakerWindow::MakeSettings() {
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->addWidget(MakeCutGroup());
    column->addWidget(MakeTextsGroup());
    column->addWidget(MakeLooksGroup());
    column->addWidget(MakeTuneGroup());
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("Settings"));
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the horizontal scroll bar off, anything wider than the view would be cut off unseen.
    // The width is asked for after the groups are added, so it covers the widest of them, and the
    // 24 pixels leave room for the vertical scroll bar and the frame.
    scroll->setMinimumWidth(inner->sizeHint().width() + 24);
    // Try it and Save stay in sight below the settings, however far those scroll.
    auto* outer = new QWidget;
    auto* layout = new QVBoxLayout(outer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    m_tryButton = Button(QStringLiteral("TryItButton"), tr("T&ry it"), m_tryAction->toolTip());
    m_saveButton = Button(QStringLiteral("SaveButton"), tr("Sa&ve…"), tr("Save the gift"));
    connect(m_tryButton, &QPushButton::clicked, this, &MakerWindow::TryItClick);
    connect(m_saveButton, &QPushButton::clicked, this, &MakerWindow::SaveClick);
    buttons->addStretch();
    buttons->addWidget(m_tryButton);
    buttons->addWidget(m_saveButton);
    layout->addLayout(buttons);
    return outer;
}

// Builds the cut's controls first and connects them at the end, so the ranges and starting values
// set on the way send nothing to the document. The count runs one way: the slider sets the spin
// box, and the spin box's handler tells the document.
QWidget* MakerWindow::MakeCutGroup() {
    auto* box = new QGroupBox(tr("The cut"));
    auto* form = new QFormLayout(box);
    m_pieces = new QSpinBox;
    m_pieces->setObjectName(QStringLiteral("Pieces"));
    m_pieces->setRange(1, 65535);
    m_pieces->setToolTip(tr("How many pieces to ask for; the player picks the nearest grid"));
    m_piecesSlider = new QSlider(Qt::Horizontal);
    m_piecesSlider->setObjectName(QStringLiteral("PiecesSlider"));
    m_piecesSlider->setRange(1, kSliderMost);
    m_piecesSlider->setToolTip(m_pieces->toolTip());
    auto* piecesRow = new QHBoxLayout;
    piecesRow->addWidget(m_piecesSlider, 1);
    piecesRow->addWidget(m_pieces);
    auto* piecesLabel = new QLabel(tr("&Pieces:"));
    piecesLabel->setBuddy(m_pieces);
    form->addRow(piecesLabel, piecesRow);
    m_gridText = new QLabel;
    m_gridText->setObjectName(QStringLiteral("GridText"));
    form->addRow(QString(), m_gridText);
    m_cutProblem = ProblemLabel(QStringLiteral("CutProblem"));
    form->addRow(QString(), m_cutProblem);
    m_irregularity = new QSpinBox;
    m_irregularity->setObjectName(QStringLiteral("Irregularity"));
    m_irregularity->setRange(0, 65535);
    m_irregularity->setToolTip(tr("How irregular the pieces are: 0 gives a straight grid"));
    form->addRow(tr("&Irregularity:"), m_irregularity);
    m_seed = new QLineEdit;
    m_seed->setObjectName(QStringLiteral("Seed"));
    m_seed->setInputMask(QString());
    // The pattern limits the seed to digits, and ten of them are enough for the largest 32-bit
    // number, 4294967295. It does not check the value itself; the textEdited handler below does
    // that.
    m_seed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,10}")), m_seed));
    m_seed->setToolTip(tr("The start value of the cut: the same seed gives the same pieces"));
    auto* newSeed = Button(QStringLiteral("NewSeed"), tr("Ne&w"), tr("Another seed, for another cut"));
    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(m_seed, 1);
    seedRow->addWidget(newSeed);
    auto* seedLabel = new QLabel(tr("S&eed:"));
    seedLabel->setBuddy(m_seed);
    form->addRow(seedLabel, seedRow);
    m_scattered = new QCheckBox(tr("Show the scattered &start on a board of"));
    m_scattered->setObjectName(QStringLiteral("ScatteredStart"));
    m_scattered->setToolTip(tr("Show the pieces as the player first lays them out"));
    m_boardWidth = new QSpinBox;
    m_boardWidth->setObjectName(QStringLiteral("BoardWidth"));
    m_boardHeight = new QSpinBox;
    m_boardHeight->setObjectName(QStringLiteral("BoardHeight"));
    // Both boxes start disabled to match the unticked check box; the board handler enables them
    // when it is ticked.
    for (QSpinBox* s : {m_boardWidth, m_boardHeight}) {
        s->setRange(16, 8192);
        s->setToolTip(tr("The play area's size in pixels"));
        s->setEnabled(false);
    }
    m_boardWidth->setValue(561);  // the play area of the player's window as it opens
    m_boardHeight->setValue(360);
    auto* boardRow = new QHBoxLayout;
    boardRow->addWidget(m_boardWidth);
    boardRow->addWidget(new QLabel(QStringLiteral("×")));
    boardRow->addWidget(m_boardHeight);
    boardRow->addStretch();
    form->addRow(m_scattered);
    form->addRow(QString(), boardRow);

    connect(m_pieces, &QSpinBox::valueChanged, this, [this](int n) {
        if (m_filling) return;
        // Without the block, typing 5000 would move the slider to 1000, whose own handler would
        // then write 1000 back into the spin box and lose the typed number.
        const QSignalBlocker block(m_piecesSlider);
        m_piecesSlider->setValue(std::min(n, kSliderMost));
        m_document.SetPieces(n);
    });
    // Goes through the spin box and not straight to the document, so both controls agree and
    // SetPieces is called from one place.
    connect(m_piecesSlider, &QSlider::valueChanged, this, [this](int n) { if (!m_filling) m_pieces->setValue(n); });
    connect(m_irregularity, &QSpinBox::valueChanged, this, [this](int n) { if (!m_filling) m_document.SetIrregularity(n); });
    // textEdited is sent for the user's typing but not for setText, so FillForm and the New button
    // can write the seed without it coming back here. That is why this handler needs no m_filling
    // test.
    connect(m_seed, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const qulonglong seed = text.toULongLong(&ok);
        // An empty field fails to convert, and ten digits can pass 32 bits: 4294967295 is
        // forwarded, 4294967296 is not. In both refused cases the document keeps the last seed it
        // was given.
        if (ok && seed <= 0xFFFFFFFFull) m_document.SetSeed(std::uint32_t(seed));
    });
    connect(newSeed, &QPushButton::clicked, this, [this] {
        m_document.NewSeed();
        // The document picks the number, so it is read back from the draft to show the seed now in
        // use.
        m_seed->setText(QString::number(m_document.Draft().Record.Seed));
    });
    // Serves all three controls, reading their present state each time. An unticked box sends
    // nullopt, meaning no scattered start, while the spin boxes keep their numbers for the next
    // tick.
    const auto board = [this] {
        m_boardWidth->setEnabled(m_scattered->isChecked());
        m_boardHeight->setEnabled(m_scattered->isChecked());
        m_document.SetScatteredStart(m_scattered->isChecked()
                                         ? std::optional<QSize>(QSize(m_boardWidth->value(), m_boardHeight->value()))
                                         : std::nullopt);
    };
    connect(m_scattered, &QCheckBox::toggled, this, board);
    connect(m_boardWidth, &QSpinBox::valueChanged, this, board);
    connect(m_boardHeight, &QSpinBox::valueChanged, this, board);
    return box;
}

// Adds one field to the column: a title with its "used of most" counter, the edit, and a hidden
// line for the refusal. The three widgets are stored under the field's enum value, where FillForm
// and ShowTextState find them, so every field in maker::TextFields() must be added before FillForm
// runs.
void MakerWindow::AddTextField(QVBoxLayout* column, maker::TextField field, const QString& label,
                               const QString& tip) {
    const maker::TextFieldInfo& info = maker::InfoOf(field);
    const QString name = ObjectName(field);
    QWidget* edit;
    if (info.Multiline) {
        auto* memo = new QPlainTextEdit;
        // Tab moves on to the next control, as in the one-line fields, and does not put a tab
        // character in the text.
        memo->setTabChangesFocus(true);
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 3 + 12);
        connect(memo, &QPlainTextEdit::textChanged, this, [this, field, memo] {
            // While FillForm writes the texts, they come from the document; sending them back
            // would count as an edit.
            if (m_filling) return;
            // SetText comes first because ShowTextState reads the length and the problem back from
            // the document. Its answer can be dropped here for the same reason. A memo has no
            // maximum length of its own, so too long a text is reported by this route and not
            // stopped at the keyboard.
            m_document.SetText(field, memo->toPlainText());
            ShowTextState(field);
        });
        edit = memo;
    } else {
        auto* line = new QLineEdit;
        line->setMaxLength(int(info.MaxCharacters));  // the record's room, as make allows
        connect(line, &QLineEdit::textChanged, this, [this, field](const QString& text) {
            if (m_filling) return;
            m_document.SetText(field, text);
            ShowTextState(field);
        });
        edit = line;
    }
    edit->setObjectName(name);
    edit->setToolTip(tip);
    auto* title = new QLabel(label);
    title->setBuddy(edit);
    auto* limit = new QLabel;
    limit->setObjectName(name + QStringLiteral("Limit"));
    limit->setToolTip(tr("Characters used and the most the gift can hold (a line break counts two)"));
    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    top->addWidget(limit);
    column->addLayout(top);
    column->addWidget(edit);
    auto* problem = ProblemLabel(name + QStringLiteral("Problem"));
    column->addWidget(problem);
    m_textEdits[std::size_t(field)] = edit;
    m_textLimits[std::size_t(field)] = limit;
    m_textProblems[std::size_t(field)] = problem;
}

QWidget* MakerWindow::MakeTextsGroup() {
    auto* box = new QGroupBox(tr("The texts"));
    auto* column = new QVBoxLayout(box);
    using maker::TextField;
    AddTextField(column, TextField::Title, tr("Tit&le:"), tr("The puzzle's title, shown in its information window"));
    AddTextField(column, TextField::Creator, tr("&Creator:"), tr("Who made the puzzle"));
    AddTextField(column, TextField::Description, tr("&Description:"), tr("A few words about the puzzle"));
    AddTextField(column, TextField::OpeningText, tr("&Opening text:"), tr("Shown in the start window"));
    AddTextField(column, TextField::ClosingText, tr("Closin&g text:"), tr("Shown when the player closes"));
    return box;
}

// The colour buttons are members because FillForm paints swatches on them; the font buttons show
// no state and stay local. Object names are built from the untranslated prefix, giving
// "OpeningTextColour" or "ClosingBackground", while labels and tooltips use the translated words.
QWidget* MakerWindow::MakeLooksGroup() {
    auto* box = new QGroupBox(tr("Fonts and colours"));
    auto* grid = new QGridLayout(box);
    const QString which[2] = {tr("Opening"), tr("Closing")};
    const QString prefix[2] = {QStringLiteral("Opening"), QStringLiteral("Closing")};
    const QString fontKey[2] = {tr("Fo&nt…"), tr("Fon&t…")};
    const QString textKey[2] = {tr("Te&xt"), tr("Text")};
    const QString backKey[2] = {tr("Bac&kground"), tr("Background")};
    for (int i = 0; i < 2; ++i) {
        const auto style = i == 0 ? TextStyle::Opening : TextStyle::Closing;
        auto* font = Button(prefix[i] + QStringLiteral("FontButton"), fontKey[i],
                            tr("The font of the %1 text").arg(which[i].toLower()));
        m_textColour[i] = Button(prefix[i] + QStringLiteral("TextColour"), textKey[i],
                                 tr("The colour of the %1 text").arg(which[i].toLower()));
        m_background[i] = Button(prefix[i] + QStringLiteral("Background"), backKey[i],
                                 tr("The colour behind the %1 text").arg(which[i].toLower()));
        grid->addWidget(new QLabel(which[i] + QLatin1Char(':')), i, 0);
        grid->addWidget(font, i, 1);
        grid->addWidget(m_textColour[i], i, 2);
        grid->addWidget(m_background[i], i, 3);
        // style is captured by value, so each button keeps the style of its own row after the loop
        // has ended.
        connect(font, &QPushButton::clicked, this, [this, style] { ChooseFont(style); });
        connect(m_textColour[i], &QPushButton::clicked, this, [this, style] { ChooseTextColour(style); });
        connect(m_background[i], &QPushButton::clicked, this, [this, style] { ChooseBackground(style); });
    }
    m_boardColour = Button(QStringLiteral("BoardColourButton"), tr("&Board"), tr("The colour of the play area"));
    connect(m_boardColour, &QPushButton::clicked, this, &MakerWindow::ChooseBoardColour);
    grid->addWidget(new QLabel(tr("Play area:")), 2, 0);
    grid->addWidget(m_boardColour, 2, 1);
    return box;
}

QWidget* MakerWindow::MakeTuneGroup() {
    auto* box = new QGroupBox(tr("The tune"));
    auto* column = new QVBoxLayout(box);
    m_tuneName = new QLabel;
    m_tuneName->setObjectName(QStringLiteral("TuneName"));
    m_tuneName->setWordWrap(true);
    column->addWidget(m_tuneName);
    auto* row = new QHBoxLayout;
    auto* choose = Button(QStringLiteral("ChooseTune"), tr("Choose t&une…"), tr("A Standard MIDI File to play during the puzzle"));
    m_playTune = Button(QStringLiteral("PlayTune"), tr("Pl&ay"), tr("Listen to the tune"));
    m_removeTune = Button(QStringLiteral("RemoveTune"), tr("Re&move"), tr("The gift without a tune"));
    row->addWidget(choose);
    row->addWidget(m_playTune);
    row->addWidget(m_removeTune);
    column->addLayout(row);
    m_tuneProblem = ProblemLabel(QStringLiteral("TuneProblem"));
    column->addWidget(m_tuneProblem);
    connect(choose, &QPushButton::clicked, this, &MakerWindow::ChooseTuneClick);
    connect(m_playTune, &QPushButton::clicked, this, &MakerWindow::PlayTuneClick);
    // Playing stops before the document gives up the tune. FillForm then brings back the "No tune"
    // text and disables Play and Remove, which the changed signal alone would not do. m_music may
    // be null, hence the test.
    connect(m_removeTune, &QPushButton::clicked, this, [this] {
        if (m_music) m_music->Stop();
        m_document.RemoveTune();
        FillForm();
    });
    return box;
}

QWidget* MakerWindow::MakePreviews() {
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    // label is a reference to the pointer, so each call fills in the member passed to it;
    // RenderPreviews later puts the pixmaps there.
    const auto page = [&](const QString& name, const QString& title, QLabel*& label) {
        auto* caption = new QLabel(title);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        column->addWidget(caption);
        label = new QLabel;
        label->setObjectName(name);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setToolTip(tr("As the player shows it"));
        column->addWidget(label);
    };
    page(QStringLiteral("StartPreview"), tr("The start window"), m_startPreview);
    page(QStringLiteral("ClosingPreview"), tr("The closing window"), m_closingPreview);
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("Previews"));
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(480);  // the start window at its own size
    return scroll;
}

// ---- Following the document ----

void MakerWindow::FillForm() {
    m_filling = true;
    const gift::TGiftRecord& g = m_document.Draft().Record;
    m_pieces->setValue(g.PieceCount);
    // Set here as well because the spin box's handler, which normally moves the slider, returns at
    // once while m_filling is set.
    m_piecesSlider->setValue(std::min<int>(g.PieceCount, kSliderMost));
    m_irregularity->setValue(g.Irregularity);
    m_seed->setText(QString::number(g.Seed));
    for (const maker::TextFieldInfo& f : maker::TextFields()) {
        QWidget* w = m_textEdits[std::size_t(f.Field)];
        const QString text = m_document.TypedText(f.Field);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            // Equal text is left alone, since setPlainText and setText reset the cursor and the
            // undo history. FillForm also runs after small changes such as removing the tune, and
            // those should not disturb a text being written.
            if (memo->toPlainText() != text) memo->setPlainText(text);
        } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (line->text() != text) line->setText(text);
        }
        ShowTextState(f.Field);
    }
    SetSwatch(m_boardColour, m_document.BoardColour());
    for (int i = 0; i < 2; ++i) {
        const auto style = i == 0 ? TextStyle::Opening : TextStyle::Closing;
        // A font's colour is stored in the record's own form and must be converted to the
        // 0x00RRGGBB that SetSwatch takes; Background and BoardColour already return that form.
        SetSwatch(m_textColour[i], gift::RecordColourToBoard(m_document.Font(style).Colour));
        SetSwatch(m_background[i], m_document.Background(style));
    }
    const maker::GiftDraft& d = m_document.Draft();
    // The empty tune is tested first, so the paths are compared only when there is a tune. Equal
    // paths mean the tune came out of the opened gift, and its size is shown in place of a file
    // name.
    m_tuneName->setText(d.Tune.empty() ? tr("No tune")
                        : d.TunePath == d.GiftPath ? tr("The gift's own tune (%1 bytes)").arg(d.Tune.size())
                                                   : QtText(d.TunePath));
    m_playTune->setEnabled(!d.Tune.empty());
    m_removeTune->setEnabled(!d.Tune.empty());
    m_filling = false;
    ShowCutState();
    ShowTitle();
}

void MakerWindow::ShowTextState(maker::TextField field) {
    const long used = m_document.TextLength(field);
    const auto most = qulonglong(maker::InfoOf(field).MaxCharacters);
    // A negative length stands for one that could not be counted and shows as "? of 100" where the
    // most is 100; a length of 12 shows as "12 of 100".
    m_textLimits[std::size_t(field)]->setText(used < 0 ? tr("? of %1").arg(most) : tr("%1 of %2").arg(used).arg(most));
    ShowProblem(m_textProblems[std::size_t(field)], m_document.TextProblem(field));
}

// Runs on every change of the document and of its preview, so each state has to be derived afresh.
// With a picture, an empty grid text together with an empty refusal means the cut is still being
// computed; once there is a refusal, the grid line shows whatever text there is and the reason
// appears below it.
void MakerWindow::ShowCutState() {
    const bool picture = m_document.HasPicture();
    m_gridText->setText(!picture ? tr("No picture yet")
                        : m_document.GridText().isEmpty() && m_document.CutRefusal().isEmpty() ? tr("Cutting…")
                                                                                               : m_document.GridText());
    ShowProblem(m_cutProblem, m_document.CutRefusal());
    const bool can = m_document.CanSave();
    m_saveAction->setEnabled(can);
    m_saveAsAction->setEnabled(can);
    m_tryAction->setEnabled(can);
    m_saveButton->setEnabled(can);
    m_tryButton->setEnabled(can);
    QString status;
    if (picture && !m_document.CutChecked() && m_document.CutRefusal().isEmpty()) status = tr("Checking the cut…");
    // An empty status clears the bar, which removes "Checking the cut…" once the check has ended
    // or the cut was refused.
    statusBar()->showMessage(status);
}

void MakerWindow::ShowTitle() {
    const std::string& path = m_document.Draft().GiftPath;
    // Keeps what follows the last slash: "gifts/rose.tgift" gives "rose.tgift". Without a slash
    // find_last_of returns npos, and adding 1 wraps it to 0, so the whole path is the name.
    QString name = path.empty() ? (m_document.HasPicture() ? tr("New gift") : QString())
                                : QtText(path.substr(path.find_last_of('/') + 1));
    // Qt replaces the "[*]" with an asterisk while the window is marked as modified and leaves it
    // out otherwise.
    setWindowTitle(name.isEmpty() ? tr("Tesselle Gift Maker") : name + QStringLiteral("[*] — ") + tr("Tesselle Gift Maker"));
    setWindowModified(m_document.IsModified());
}

namespace {

// What the start and closing windows show of a gift.
bool SameSplash(const gift::TGiftRecord& a, const gift::TGiftRecord& b) {
    // Has to cover every record field that RenderSplash draws from. If a field is drawn but not
    // compared here, editing it leaves the old preview standing.
    return a.CreatorVersion == b.CreatorVersion && a.OpeningText == b.OpeningText &&
           a.ClosingText == b.ClosingText && a.OpeningFont == b.OpeningFont && a.ClosingFont == b.ClosingFont &&
           a.OpeningBackground == b.OpeningBackground && a.ClosingBackground == b.ClosingBackground;
}

}  // namespace

void MakerWindow::SchedulePreviews() {
    // A change of the cut leaves the start windows as they are: no work on the way.
    if (!SameSplash(m_document.Draft().Record, m_previewed)) m_previewTimer->start();
}

void MakerWindow::RenderPreviews() {
    const qreal dpr = devicePixelRatioF();
    const gift::TGiftRecord& record = m_document.Draft().Record;
    // Remembers what is drawn now, so that SchedulePreviews can skip changes which leave these
    // fields alone.
    m_previewed = record;
    m_startPreview->setPixmap(RenderSplash(record, SplashKind::Opening, dpr));
    m_closingPreview->setPixmap(RenderSplash(record, SplashKind::Closing, dpr));
}

// Draws the button's colour as a square icon as high as its text. The pixmap is made in device
// pixels and then given the ratio, so painting uses logical units: a side of 16 at ratio 2 is 32
// by 32 pixels.
void MakerWindow::SetSwatch(QPushButton* button, std::uint32_t rgb) {
    const qreal dpr = devicePixelRatioF();
    const int side = button->fontMetrics().height();
    QPixmap swatch(QSize(side, side) * dpr);
    swatch.setDevicePixelRatio(dpr);
    swatch.fill(ToQColor(rgb));
    // The outline ends one device pixel short of the side: at ratio 1 a side of 16 is drawn from 0
    // to 15, while 16 would put the right and bottom lines outside the pixmap. The temporary
    // painter is destroyed at the end of this statement, before the icon takes the pixmap.
    QPainter(&swatch).drawRect(QRectF(0, 0, side - 1.0 / dpr, side - 1.0 / dpr));
    button->setIcon(QIcon(swatch));
}
