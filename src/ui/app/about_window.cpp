// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/about_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "ui/app/identity_texts.h"
#include "ui/app/splash_window.h"
#include "ui/shell/workspace.h"
#include "ui/style/identity_pictures.h"
#include "ui/style/shadowed_title.h"
#include "ui/style/fonts.h"
#include "ui/shell/twips.h"

namespace varnelio::ui {
namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGrey(128, 128, 128);

// The engraved rules: y in twips, from x 2280 to x 7320.
constexpr int kRuleLeft = 2280;
constexpr int kRuleRight = 7320;
constexpr int kRuleTops[] = {960, 1560};

// Creates one credit line as a child of the frame, named "Label" plus its index, in Times New
// Roman 9.75 pt. It is top-left aligned and takes the given colour. The rectangle is already in
// pixels.
QLabel* creditLabel(QWidget* panel, int index, const QString& text, const QRect& rect, const QColor& colour,
                    bool italic) {
  auto* label = new QLabel(text, panel);
  label->setObjectName(QStringLiteral("Label%1").arg(index));
  label->setGeometry(rect);
  label->setFont(timesNewRoman(9.75, true, italic));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextColour(label, colour);
  return label;
}

}  // namespace

// A null registry or starter is replaced by the system one, so the window works when callers pass
// none.
AboutWindow::AboutWindow(Workspace& workspace, std::unique_ptr<Registry> registry,
                         std::unique_ptr<ProgramStarter> starter)
    : QDialog(nullptr),
      workspace_(workspace),
      registry_(registry ? std::move(registry) : makeSystemRegistry()),
      starter_(starter ? std::move(starter) : makeSystemProgramStarter()) {
  // The object name comes from the same WindowId under which registerShellWindows registers this
  // window's factory.
  setObjectName(WindowId::about().objectName());
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  // Fixed dialog border: a title and a close box, nothing to minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(kCaption);
  setWindowIcon(applicationIcon());
  // The size is fixed at 7770 by 4380 twips, converted to pixels. Every child below is placed by
  // absolute twips geometry, so nothing lays itself out.
  setFixedSize(twipsSize(7770, 4380));
  setBackground(this, kLightYellow);

  buildIdentity();
  buildCredits();
  buildButtons();
}

AboutWindow::~AboutWindow() = default;

// The banner, the version line and the logo.
void AboutWindow::buildIdentity() {
  // The shadowed title takes the names Label1 and Label2, which is why the credit labels start at
  // Label3.
  makeShadowedTitle(this, identity::kFamilyName + QStringLiteral(" - ") + identity::kProductName,
                    twipsRect(120, 120, 7575, 615), timesNewRoman(21.75, true), QStringLiteral("Label1"),
                    QStringLiteral("Label2"));

  auto* lblVersion = new QLabel(identity::aboutVersionLine(), this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setGeometry(twipsRect(3360, 1080, 2805, 375));
  lblVersion->setFont(timesNewRoman(14.25, true, true));
  lblVersion->setAlignment(Qt::AlignCenter);
  lblVersion->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblVersion->setLineWidth(1);
  setBackground(lblVersion, kPeach);
  setTextColour(lblVersion, kBlue);

  auto* logoPicture = new QLabel(this);
  logoPicture->setObjectName(QStringLiteral("imgLogo"));
  logoPicture->setGeometry(twipsRect(0, 960, 2295, 2655));
  logoPicture->setPixmap(QPixmap::fromImage(identityLogo()));
  logoPicture->setScaledContents(true);
}

// The peach "Crédits" frame and its lines.
void AboutWindow::buildCredits() {
  auto* creditsFrame = new QGroupBox(QStringLiteral("Crédits"), this);
  creditsFrame->setObjectName(QStringLiteral("Frame1"));
  creditsFrame->setGeometry(twipsRect(2280, 1680, 4815, 2175));
  creditsFrame->setFont(timesNewRoman(9.75, true, true));
  setBackground(creditsFrame, kPeach);
  setTextColour(creditsFrame, kRed);
  creditsFrame->setToolTip(QStringLiteral("Familles de mots : Latin WordNet (Université d'Exeter), CC BY-SA 4.0"));

  // The labels `Label3` to `Label13`: a caption, then its value; the affiliation lines alone.
  const QColor black(0, 0, 0);
  // Each entry holds its text, its rectangle in twips relative to the frame, its colour and
  // whether it is italic. The order of entries sets the names: the first becomes Label3 and the
  // eleventh Label13.
  const struct {
    QString text;
    QRect twips;
    QColor colour;
    bool italic;
  } credits[] = {
      {QStringLiteral("Responsable: "), {120, 360, 1095, 225}, black, false},
      {identity::kResponsible, {1320, 360, 1815, 225}, kRed, true},
      {QStringLiteral("Réalisation :"), {120, 600, 1215, 225}, black, false},
      {identity::kDeveloper, {1320, 600, 1455, 225}, kRed, true},
      {identity::kDepartment, {360, 840, 2895, 255}, kDarkBlue, false},
      {identity::kFaculty, {360, 1080, 2895, 225}, kDarkBlue, false},
      {identity::kUniversity, {360, 1320, 4335, 225}, kDarkBlue, false},
      {QStringLiteral("Courriel:"), {120, 1560, 975, 225}, black, false},
      {identity::kEmail, {1320, 1560, 1935, 225}, kRed, true},
      {QStringLiteral("Site:"), {120, 1800, 735, 225}, black, false},
      {identity::kWebSite, {600, 1800, 4095, 225}, kRed, true},
  };
  // Numbering continues after the title's two labels.
  int index = 3;
  for (const auto& c : credits)
    creditLabel(creditsFrame, index++, c.text, twipsRect(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height()),
                c.colour, c.italic);
}

void AboutWindow::buildButtons() {
  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("cmdOK"));
  okButton_->setGeometry(twipsRect(3000, 3960, 1260, 345));
  // OK is the default button and takes focus last, so Enter activates it as soon as the window
  // opens.
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, [this] { onOk(); });

  systemInfoButton_ = new QPushButton(QStringLiteral("&Infos système..."), this);
  systemInfoButton_->setObjectName(QStringLiteral("cmdSysInfo"));
  systemInfoButton_->setGeometry(twipsRect(4680, 3960, 1245, 345));
  connect(systemInfoButton_, &QPushButton::clicked, this, [this] { onSystemInfo(); });

  // The buttons are narrow: MS Sans Serif (or its narrow stand-in) fits their
  // captions where the wider default sans-serif font would clip "Infos système...".
  for (QPushButton* button : {okButton_, systemInfoButton_}) button->setFont(msSansSerif());
  setTabOrder(okButton_, systemInfoButton_);
  okButton_->setFocus();
}

// Uses the registry and starter chosen in the constructor, with the workspace's prompts and this
// window as parent.
void AboutWindow::startSystemInfo() {
  ::varnelio::ui::startSystemInfo(*registry_, *starter_, workspace_.prompts(), this);
}

// QDialog's accept and reject end here. The result is recorded, then close() runs closeEvent
// below, and the window is deleted on close.
void AboutWindow::done(int result) {
  setResult(result);
  close();
}

void AboutWindow::closeEvent(QCloseEvent* event) {
  // Closing needs no question; QDialog's own handler would turn it into reject().
  event->accept();
}

// The rules are drawn after the dialog's own painting, so they lie over its background. Each rule
// covers pixel rows y and y+1 in white and then row y in grey, which leaves grey above white. For
// example, a rule at 960 twips lands on pixel row 64 when a pixel is 15 twips.
void AboutWindow::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  const int left = twipsToPixelsX(kRuleLeft);
  const int right = twipsToPixelsX(kRuleRight);
  for (int top : kRuleTops) {
    const int y = twipsToPixelsY(top);
    // A white line two pixels wide, and over it a grey one pixel wide: a groove.
    p.fillRect(QRect(QPoint(left, y), QPoint(right, y + 1)), Qt::white);
    p.fillRect(QRect(QPoint(left, y), QPoint(right, y)), kGrey);
  }
}

// Each factory builds a new window with the given workspace. The about window then uses the system
// registry and program starter.
void registerShellWindows(Workspace& workspace) {
  workspace.registerFactory(WindowId::about(),
                            [](Workspace& ws) -> QWidget* { return new AboutWindow(ws); });
  workspace.registerFactory(WindowId::splash(),
                            [](Workspace& ws) -> QWidget* { return new SplashWindow(ws); });
}

}  // namespace varnelio::ui
