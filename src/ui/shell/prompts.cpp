// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/prompts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <vector>

#include "ui/shell/dialog_placement.h"
#include "ui/shell/french_file_list.h"
#include "ui/shell/pdf_destination.h"
#include "ui/shell/printer_device.h"

namespace varnelio::ui {
namespace {

// "Fichiers Texte (*.TXT)|*.TXT" -> the Qt form, "Fichiers Texte (*.TXT)". The
// dialog matches patterns without regard to case, so "*.TXT" lists "caesar.txt" too.
QString qtFilter(const QString& filter) {
  // Only the first '|' splits the filter; a filter without one is handed to the dialog unchanged.
  const auto bar = filter.indexOf(QLatin1Char('|'));
  if (bar < 0) return filter;
  QString description = filter.left(bar);
  const QString pattern = filter.mid(bar + 1);
  // A description that does not already show its pattern gets it appended: "Textes|*.TXT" gives
  // "Textes (*.TXT)", while "Fichiers Texte (*.TXT)|*.TXT" stays as its left part.
  if (!description.contains(pattern)) description += QStringLiteral(" (") + pattern + QLatin1Char(')');
  return description;
}

// Shared by openFile and saveFile. The mode decides both the dialog's accept button and which
// names it lets through.
std::optional<QString> runFileDialog(QWidget* parent, const QString& filter, const QString& fileName,
                                     QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  useFrenchFileList(dialog);
  dialog.setAcceptMode(mode);
  dialog.setNameFilter(qtFilter(filter));
  // An open dialog accepts only a file that exists; a save dialog also accepts a new name.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The callers ask their own question before replacing a file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  // With an empty fileName the dialog opens on its own default folder. Otherwise it opens on the
  // file's folder with the name already selected. A relative name is resolved against the current
  // directory.
  if (!fileName.isEmpty()) {
    const QFileInfo info(fileName);
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  }
  // Cancelling or closing the dialog gives nothing.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  // An accepted dialog with no selection, or an empty one, counts as a cancel too.
  if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
  return files.first();
}

// A function-local static is built on first use and shared by every QtPrompts::print call. The
// printer, output format and file the user picks in one print dialog are therefore still set on
// the next.
QPrinter& programPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

}  // namespace

QString fileFailureMessage(const QString& what, const QString& path, const QString& reason) {
  QString text = what;
  // Separators are made native, so "C:/a/b.txt" is shown as "C:\a\b.txt" on Windows. ("Échec", "",
  // "") gives just "Échec".
  if (!path.isEmpty()) text += QLatin1Char('\n') + QDir::toNativeSeparators(path);
  if (!reason.isEmpty()) text += QLatin1Char('\n') + reason;
  return text;
}

QString fileFailureMessage(const QString& what, const QString& path, const FileError& error) {
  // Only the reason text of the FileError is used.
  return fileFailureMessage(what, path, QString::fromStdString(error.reason));
}

void showMessage(Prompts& prompts, QWidget* parent, const SessionMessage& message) {
  const QString text = fileFailureMessage(QString::fromStdString(message.text), QString::fromStdString(message.path),
                                          QString::fromStdString(message.reason));
  // A Warning tone gets the warning icon under the application title. Any other tone gets inform's
  // defaults: that title and no icon.
  if (message.tone == SessionMessage::Tone::Warning)
    prompts.inform(parent, text, kApplicationTitle, MessageIcon::Warning);
  else
    prompts.inform(parent, text);
}

bool confirmOverwrite(Prompts& prompts, QWidget* parent, const QString& path, DefaultAnswer answer) {
  // The path is shown as passed, for example "a.txt existe." then the question on a second line.
  const QString question = path + QStringLiteral(" existe.") + QLatin1Char('\n') +
                           QStringLiteral("Désirez-vous l'écraser?");
  return prompts.askYesNo(parent, QStringLiteral("Fichier existant"), question, answer);
}

std::optional<QString> QtPrompts::openFile(QWidget* parent, const QString& filter, const QString& fileName) {
  return runFileDialog(parent, filter, fileName, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompts::saveFile(QWidget* parent, const QString& filter, const QString& fileName) {
  return runFileDialog(parent, filter, fileName, QFileDialog::AcceptSave);
}

std::optional<QString> QtPrompts::chooseFolder(QWidget* parent, const QString& title, const QString& folder) {
  // The same French dialog as for files, listing folders only.
  QFileDialog dialog(parent, title, folder);
  useFrenchFileList(dialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  // As with files, a cancel or an empty selection gives nothing.
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return chosen.first();
}

namespace {

// A message box is as wide as its text, and the window manager elides a title that
// does not fit beside its own buttons ("Fichie… xistant"): the box is made wide
// enough for its whole title, in the bold font title bars use, with room for those
// buttons.
void keepTitleWhole(QMessageBox& box) {
  QFont titleFont = box.font();
  titleFont.setBold(true);
  // The title-bar font is approximated from the box's own font, bold and 20% larger: a 9 pt font
  // is measured at 10.8 pt bold.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
  constexpr int kTitleBarButtons = 150;  // icon, minimize, maximize, close, margins
  const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarButtons;
  // The spacer has zero height and sits in a new row spanning every column, so it widens the grid
  // without making the box taller. A box whose layout is not a QGridLayout is left as it is.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// A message box centred on its parent window, frame on frame, once it has taken its
// final size (QMessageBox sizes itself as it is shown).
class MessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    // Centring runs after the base showEvent, once the box has its final size. Centring earlier
    // would place it by a size it no longer has.
    centreOnParentWindow(*this);
  }
};

}  // namespace

bool QtPrompts::askYesNo(QWidget* parent, const QString& title, const QString& text, DefaultAnswer answer) {
  // The box starts with no buttons so that it can carry French captions instead of the standard
  // ones.
  MessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
  keepTitleWhole(box);
  QPushButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
  box.setDefaultButton(answer == DefaultAnswer::Yes ? yes : no);
  // Escape, and closing the box by its frame, count as Non.
  box.setEscapeButton(no);
  box.exec();
  // True only when Oui was clicked; any other way out gives false.
  return box.clickedButton() == yes;
}

namespace {

// The question before unsaved work is lost: the save button (the default), « Ne pas
// enregistrer », « Annuler » (also Escape), titled "Varnelio".
SaveChoice askSaveChoice(QWidget* parent, const QString& text, const QString& saveCaption) {
  // Same pattern as askYesNo, with the warning icon and three roles.
  MessageBox box(QMessageBox::Warning, kApplicationTitle, text, QMessageBox::NoButton, parent);
  keepTitleWhole(box);
  QPushButton* save = box.addButton(saveCaption, QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("&Ne pas enregistrer"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return SaveChoice::Save;
  if (box.clickedButton() == discard) return SaveChoice::Discard;
  // Anything but the save or discard button, Escape and closing the box included, means Cancel.
  return SaveChoice::Cancel;
}

}  // namespace

SaveChoice QtPrompts::askSaveChanges(QWidget* parent, const QString& text) {
  return askSaveChoice(parent, text, QStringLiteral("&Enregistrer"));
}

SaveChoice QtPrompts::askSaveAll(QWidget* parent, const QString& text) {
  // Only the caption of the save button differs from askSaveChanges.
  return askSaveChoice(parent, text, QStringLiteral("&Enregistrer tout"));
}

std::optional<int> QtPrompts::choose(QWidget* parent, const QString& text, const QStringList& choices) {
  MessageBox box(QMessageBox::Question, kApplicationTitle, text, QMessageBox::NoButton, parent);
  keepTitleWhole(box);
  std::vector<QPushButton*> buttons;
  // One button per choice, in order. The index returned is the clicked button's position in this
  // vector: with choices {"A", "B"}, clicking "B" gives 1.
  for (const QString& choice : choices) buttons.push_back(box.addButton(choice, QMessageBox::AcceptRole));
  QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
  // With no choices only « Annuler » is shown, there is no default, and the result is always
  // nothing.
  if (!buttons.empty()) box.setDefaultButton(buttons.front());
  box.setEscapeButton(cancel);
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  return std::nullopt;
}

void QtPrompts::inform(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) {
  // MessageIcon::None maps to a box without an icon.
  const auto qtIcon = icon == MessageIcon::Information ? QMessageBox::Information
                      : icon == MessageIcon::Warning   ? QMessageBox::Warning
                                                       : QMessageBox::NoIcon;
  MessageBox box(qtIcon, title, text, QMessageBox::Ok, parent);
  keepTitleWhole(box);
  box.exec();
}

std::optional<QStringList> QtPrompts::askTexts(QWidget* parent, const QString& title, const QStringList& labels,
                                               const QStringList& texts) {
  // The fields are children of the dialog, so they are destroyed with it. Their texts are read
  // before the dialog leaves scope.
  QDialog dialog(parent);
  dialog.setWindowTitle(title);
  auto* form = new QFormLayout(&dialog);
  std::vector<QLineEdit*> fields;
  for (int i = 0; i < labels.size(); ++i) {
    // There is one row per label. Missing first texts leave fields empty, and extra texts are
    // ignored. The returned list therefore always has as many entries as there are labels.
    auto* field = new QLineEdit(i < texts.size() ? texts[i] : QString(), &dialog);
    field->setMinimumWidth(260);
    form->addRow(labels[i], field);
    fields.push_back(field);
  }
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
  // These connections make OK and « Annuler » end exec with Accepted or Rejected.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  QStringList given;
  for (QLineEdit* field : fields) given << field->text();
  return given;
}

void QtPrompts::print(QWidget* parent, const PrintJob& job, bool setupOnly, const QString& documentName) {
  QPrinter& printer = programPrinter();
  // With no printer installed, every print goes to a PDF file, whatever format the printer holds.
  const bool noPrinter = QPrinterInfo::availablePrinters().isEmpty();
  // A print to a file never reuses the file of the last one: the dialog offers a
  // new name each time (setting a name on a native printer would turn it to PDF).
  const QString folder = defaultPdfFolder();
  QString proposed;
  // A PDF print gets a fresh free name in the default folder before the dialog opens. A native
  // printer is left untouched.
  if (noPrinter || printer.outputFormat() == QPrinter::PdfFormat) {
    proposed = freePdfPath(folder, documentName);
    printer.setOutputFileName(proposed);
  }
  bool accepted = false;
  {
    // The dialog is scoped so it is gone before printing starts.
    QPrintDialog dialog(&printer, parent);
    if (setupOnly) {
      dialog.setWindowTitle(QStringLiteral("Configuration de l'impression"));
      // An empty option set leaves the setup dialog without its print-range and copy options.
      dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    }
    accepted = dialog.exec() == QDialog::Accepted;  // printing follows whatever the outcome
  }
  // A job with no text or image prints nothing and asks for no file, even when the dialog was
  // accepted.
  if (!printJobHasContent(job)) return;
  if (noPrinter || printer.outputFormat() == QPrinter::PdfFormat) {
    // pdfDestination gets the proposed name and, only when the dialog was accepted, the name the
    // dialog ended on; otherwise an empty string. When it returns nothing, no file is written.
    const std::optional<QString> path = pdfDestination(
        *this, parent, folder, documentName, proposed, accepted ? printer.outputFileName() : QString());
    if (!path) return;
    const QString shown = QDir::toNativeSeparators(*path);
    if (!printJobToPdf(job, *path, documentName)) {
      inform(parent, QStringLiteral("L'impression a échoué.") + QLatin1Char('\n') + shown, kApplicationTitle,
             MessageIcon::Warning);
    } else if (noPrinter) {
      inform(parent,
             QStringLiteral("Aucune imprimante n'est disponible : le document a été enregistré dans le fichier") +
                 QLatin1Char('\n') + shown,
             kApplicationTitle, MessageIcon::Information);
    } else {
      inform(parent, QStringLiteral("Le document a été enregistré dans le fichier") + QLatin1Char('\n') + shown,
             kApplicationTitle, MessageIcon::Information);
    }
    return;
  }
  // A native printer prints with the settings left by the dialog, and only a failure is reported.
  if (!runPrintJob(job, printer, documentName))
    inform(parent, QStringLiteral("L'impression a échoué."), kApplicationTitle, MessageIcon::Warning);
}

std::optional<QString> ScriptedPrompts::nextFileAnswer() {
  std::optional<QString> answer;
  // A scripted nothing is consumed like any answer and reads as a cancel. An empty queue also
  // gives nothing.
  if (!fileAnswers.empty()) {
    answer = std::move(fileAnswers.front());
    fileAnswers.pop_front();
  }
  return answer;
}

std::optional<QString> ScriptedPrompts::openFile(QWidget* parent, const QString& filter, const QString& fileName) {
  // For file dialogs, text holds the filter and fileName holds the pre-filled name.
  shown.push_back({Shown::Kind::OpenFile, {}, filter, fileName, MessageIcon::None, false, parent});
  return nextFileAnswer();
}

std::optional<QString> ScriptedPrompts::saveFile(QWidget* parent, const QString& filter, const QString& fileName) {
  shown.push_back({Shown::Kind::SaveFile, {}, filter, fileName, MessageIcon::None, false, parent});
  return nextFileAnswer();
}

std::optional<QString> ScriptedPrompts::chooseFolder(QWidget* parent, const QString& title, const QString& folder) {
  // A folder dialog records its folder in the fileName slot and draws from the same queue as file
  // dialogs.
  shown.push_back({Shown::Kind::Folder, title, {}, folder, MessageIcon::None, false, parent});
  return nextFileAnswer();
}

bool ScriptedPrompts::askYesNo(QWidget* parent, const QString& title, const QString& text, DefaultAnswer byDefault) {
  // The default answer is recorded so tests can check which button Enter would press.
  shown.push_back({Shown::Kind::Question, title, text, {}, MessageIcon::None, false, parent, byDefault});
  if (questionAnswers.empty()) return false;
  const bool answer = questionAnswers.front();
  questionAnswers.pop_front();
  return answer;
}

SaveChoice ScriptedPrompts::askSaveChanges(QWidget* parent, const QString& text) {
  return nextSaveChoice(Shown::Kind::SaveQuestion, parent, text);
}

SaveChoice ScriptedPrompts::askSaveAll(QWidget* parent, const QString& text) {
  return nextSaveChoice(Shown::Kind::SaveAllQuestion, parent, text);
}

SaveChoice ScriptedPrompts::nextSaveChoice(Shown::Kind kind, QWidget* parent, const QString& text) {
  // The record has the title and warning icon the real box uses.
  shown.push_back({kind, kApplicationTitle, text, {}, MessageIcon::Warning, false, parent});
  if (saveChoices.empty()) return SaveChoice::Discard;
  const SaveChoice answer = saveChoices.front();
  saveChoices.pop_front();
  return answer;
}

std::optional<int> ScriptedPrompts::choose(QWidget* parent, const QString& text, const QStringList& choices) {
  // The choices are stored in the fileName slot joined by '|': {"A", "B"} is recorded as "A|B".
  Shown s{Shown::Kind::Choice, kApplicationTitle, text, choices.join(QLatin1Char('|'))};
  s.parent = parent;
  shown.push_back(s);
  // With nothing scripted the first choice, index 0, is taken. Nothing is returned only when there
  // are no choices at all.
  if (choiceAnswers.empty()) return choices.isEmpty() ? std::nullopt : std::optional<int>(0);
  const std::optional<int> answer = choiceAnswers.front();
  choiceAnswers.pop_front();
  return answer;
}

void ScriptedPrompts::inform(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) {
  shown.push_back({Shown::Kind::Message, title, text, {}, icon, false, parent});
}

std::optional<QStringList> ScriptedPrompts::askTexts(QWidget* parent, const QString& title, const QStringList& labels,
                                                     const QStringList& texts) {
  // The labels are joined by '|' into the fileName slot, and the first texts are kept whole in
  // texts.
  Shown s{Shown::Kind::Texts, title, {}, labels.join(QLatin1Char('|'))};
  s.texts = texts;
  s.parent = parent;
  shown.push_back(s);
  // With nothing scripted the first texts come back unchanged, so the count is that of texts
  // rather than labels.
  if (textAnswers.empty()) return texts;
  const std::optional<QStringList> answer = textAnswers.front();
  textAnswers.pop_front();
  return answer;
}

void ScriptedPrompts::print(QWidget* parent, const PrintJob& job, bool setupOnly, const QString& documentName) {
  // The document name is recorded in the title slot. A copy of the job is kept in printed; nothing
  // is drawn.
  Shown s{Shown::Kind::Print, documentName, {}, {}};
  s.setupOnly = setupOnly;
  s.parent = parent;
  shown.push_back(s);
  printed.push_back(job);
}

QStringList ScriptedPrompts::messages() const {
  QStringList out;
  // Only inform calls are kept; questions, file dialogs, forms and prints are left out.
  for (const Shown& s : shown)
    if (s.kind == Shown::Kind::Message) out << s.text;
  return out;
}

}  // namespace varnelio::ui
