// SPDX-License-Identifier: GPL-3.0-or-later
// The lemma and form dictionary windows, driven as a user does: typing in Text1,
// clicking Command1, picking letters and menu items. Each test writes its own small
// dictionary files.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>

#include "core/dictionaries/dictionaries.h"
#include "ui/dictionaries/dictionary_grid.h"
#include "ui/dictionaries/dictionary_window.h"
#include "ui/shell/codec.h"
#include "ui/shell/twips.h"
#include "ui_test_support.h"

namespace varnelio::ui {
namespace {

using testing::UiHarness;
using Fields = std::vector<std::string_view>;

// Records in file order of the fields: lemma, category, translation, French family,
// Latin family.
const std::vector<Fields> kLemmas = {
    {" ambulo", "v.", "marcher", "ambulance", "ambulatio"},  // stored with a leading blank
    {"amo", "v.", "  aimer", "   amour", "amor, amicus"},    // leading blanks in two fields
    {"amor", "n.m.", "amour", "amoureux", "amo"},
    {"Amoenus", "adj.", "agr\xE9" "able", "", "amoenitas"},
    {"amicus", "n.m.", "ami", "amiti\xE9", "amo"},
    {"Bellum", "n.n.", "guerre", "belliqueux", "bellicus"},
    {"casa", "n.f.", "cabane", "case", "casula"},
    {"amabilis", "adj.", "aimable", "amabilit\xE9", "amo"},  // out of order: after the c
    {"ebur", "n.n.", "ivoire", "\xE9" "burn\xE9", "eburneus"},
    {"\xE9legia", "n.f.", "\xE9l\xE9gie", "", ""},             // accented initial
    {"Zephyrus", "n.m.", "z\xE9phyr", "", ""},                 // after the accented one
};

// Records in file order of the fields: form, category, lemma, case-gender-number,
// mood-tense-voice, translation.
const std::vector<Fields> kForms = {
    {"", "", "", "", "", "(forme vide)"},
    {"amicus", "n.", "amicus", "  nom. m. sg.", "", "ami"},
    {"Amicus", "n.", "Amicus", "nom. m. sg.", "", "Amicus (nom propre)"},
    {"amicum", "n.", "amicus", "acc. m. sg.", "", "ami"},
    {"amicus", "adj.", "amicus", "nom. m. sg.", "", "amical"},
    {"amo", "v.", "amo", "", "ind. pr\xE9s. act.", "j'aime"},
    {"bellum", "n.", "bellum", "nom. n. sg.", "", "guerre"},
};

// Builds the bytes of a whole dictionary file by encoding each record with encodeDictionaryRecord
// for the given layout and appending them in the order given, with nothing between them. File
// order matters here, because the tests below expect lookups and letter listings to follow it.
QByteArray encode(const DictionaryLayout& layout, const std::vector<Fields>& records) {
  QByteArray bytes;
  for (const Fields& f : records) {
    // Every record gets the same two extra arguments, so records differ only by their fields.
    const std::string rec = encodeDictionaryRecord(layout, 7, f, "spare");
    // Appending with an explicit length rather than as a C string keeps every byte of the record,
    // including any zero byte the encoding puts in it.
    bytes.append(rec.data(), static_cast<qsizetype>(rec.size()));
  }
  return bytes;
}

// A failed ASSERT here ends only this helper and marks the test failed; the caller carries on
// after the call returns.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // WriteOnly truncates an existing file, so a test can overwrite the files the Dictionaries
  // constructor already wrote with its own records.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Checks that the whole buffer was written, so a short write cannot pass as a shorter
  // dictionary.
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Writes both dictionary files into the harness folder in its constructor, before any window is
// opened. Each window therefore reads these fixed records when it opens, and every test gets fresh
// copies.
struct Dictionaries : UiHarness {
  Dictionaries() {
    writeFile(path(QStringLiteral("lexique.dat")), encode(lemmaLayout(), kLemmas));
    writeFile(path(QStringLiteral("donnees.dat")), encode(formLayout(), kForms));
  }
  // qobject_cast yields null if the workspace gives back no widget or a widget of another type, so
  // the tests ASSERT on null before using the result.
  DictionaryWindow* open(WindowId id) { return qobject_cast<DictionaryWindow*>(workspace->open(id)); }
  // Looks the id up by window name, since some test tables hold names rather than ids.
  DictionaryWindow* open(const QString& name) { return open(*WindowId::named(name)); }
};

// Finds a child by object name. On a miss it records a failure that names the widget and still
// returns null, so the failure is reported against that name.
template <typename T>
T* child(QWidget* w, const char* name) {
  T* found = w->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// Sets Text1 and clicks Command1, so the lookup runs on exactly this text, with any blanks still
// in it.
void search(DictionaryWindow* w, const QString& text) {
  child<QLineEdit>(w, "Text1")->setText(text);
  QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
}

// Triggers the letter action by object name: 'a' gives "la", matching the alphabet menu, whose
// last action is named "lz".
void pickLetter(DictionaryWindow* w, char letter) {
  child<QAction>(w, (std::string("l") + letter).c_str())->trigger();
}

// Column 0 of the hit rows (every row but the header and the blank last row).
QStringList headwords(DictionaryWindow* w) {
  QStringList out;
  // Row 0 is the header and the last row is blank, so with three hits (five rows) r runs over 1 to
  // 3. After no hits, or in the opened state (two rows), the list is empty.
  for (int r = 1; r < w->grid()->rows() - 1; ++r) out << w->grid()->text(r, 0);
  return out;
}

// isVisibleTo(w) judges visibility relative to the window itself, so the check also holds while
// the window is not shown on a screen.
bool showsNoResult(DictionaryWindow* w, std::string_view text) {
  auto* label = child<QLabel>(w, "Labelgrille");
  // All three must hold: the label shown, the grid hidden, and the label's text equal to the
  // expected message after the same conversion the window's texts go through.
  return label->isVisibleTo(w) && !w->grid()->isVisibleTo(w) && label->text() == toQString(text);
}

// Converts each byte string with toQString, so the test tables can write accented letters as
// single-byte escapes such as \xE9.
QStringList q(std::initializer_list<const char*> cp1252) {
  QStringList out;
  for (const char* s : cp1252) out << toQString(s);
  return out;
}

// Lemma search matches a prefix regardless of case and lists hits in file order. "amo" finds amo,
// amor and Amoenus, but not " ambulo", whose stored leading blank is part of the text it is
// compared with.
TEST(DictionaryWindow, LemmaLookupIsAPrefixMatchIgnoringCaseOnTheUntrimmedText) {
  Dictionaries h;
  DictionaryWindow* w = h.open(WindowId::lemmaDictionary());
  ASSERT_NE(w, nullptr);
  // One entry per record written, eleven in all.
  EXPECT_EQ(w->entryCount(), kLemmas.size());
  const struct {
    const char* text;
    QStringList hits;
  } cases[] = {
      {"amo", q({"amo", "amor", "Amoenus"})},
      {"AMOR", q({"amor"})},
      {"amo ", {}},    // the blank is searched for too
      {"amorem", {}},  // longer than every lemma
      {"amab", q({"amabilis"})},  // stored out of order, still found
      {" a", q({" ambulo"})},
      {"\xC9L", q({"\xE9legia"})},  // accented capital
      {"", q({" ambulo", "amo", "amor", "Amoenus", "amicus", "Bellum", "casa", "amabilis", "ebur", "\xE9legia",
              "Zephyrus"})},
  };
  // The cases run in turn on one window, so each search must replace the previous result entirely.
  for (const auto& c : cases) {
    search(w, toQString(c.text));
    EXPECT_EQ(headwords(w), c.hits) << c.text;
    // The typed text is left untouched, blanks and case included.
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), toQString(c.text));  // kept as typed
    // With no hits the grid gives way to the no-result label; with hits the grid comes back and
    // the label hides.
    if (c.hits.isEmpty()) {
      EXPECT_TRUE(showsNoResult(w, kNoLemmaResult)) << c.text;
    } else {
      EXPECT_TRUE(w->grid()->isVisibleTo(w) && !child<QLabel>(w, "Labelgrille")->isVisibleTo(w)) << c.text;
    }
  }
}

// Form search needs the whole form and ignores case. Duplicates stay separate rows in file order:
// "amicus" yields two "amicus" records of different categories and the "Amicus" between them.
TEST(DictionaryWindow, FormLookupIsAnExactMatchIgnoringCase) {
  Dictionaries h;
  DictionaryWindow* w = h.open(WindowId::formDictionary());
  ASSERT_NE(w, nullptr);
  const struct {
    const char* text;
    QStringList hits;
    QStringList translations;
  } cases[] = {
      {"amicus", q({"amicus", "Amicus", "amicus"}), q({"ami", "Amicus (nom propre)", "amical"})},
      {"Amicus", q({"amicus", "Amicus", "amicus"}), q({"ami", "Amicus (nom propre)", "amical"})},
      {"AMICUM", q({"amicum"}), q({"ami"})},
      {"amic", {}, {}},
      {"amicus ", {}, {}},
      {"", q({""}), q({"(forme vide)"})},
  };
  for (const auto& c : cases) {
    search(w, toQString(c.text));
    EXPECT_EQ(headwords(w), c.hits) << c.text;
    QStringList translations;
    // Column 2 of the form grid is the translation, which tells the three "amicus" rows apart.
    for (int r = 1; r < w->grid()->rows() - 1; ++r) translations << w->grid()->text(r, 2);
    EXPECT_EQ(translations, c.translations) << c.text;
    if (c.hits.isEmpty()) {
      EXPECT_TRUE(showsNoResult(w, kNoFormResult)) << c.text;
    }
  }
}

// The form looked up is the one with its length marks removed, whether the mark is a precomposed
// letter or a combining one after the letter.
TEST(DictionaryWindow, TypedLongAndShortMarksAreLookedUpWithoutThem) {
  Dictionaries h;
  DictionaryWindow* w = h.open(WindowId::formDictionary());
  ASSERT_NE(w, nullptr);
  auto* text1 = child<QLineEdit>(w, "Text1");
  // Typed as a student types it, the macron precomposed, then the breve combining.
  for (const QString& typed : {QStringLiteral("am\u012Bcum"), QStringLiteral("AMICU\u0306M")}) {
    // Cleared between the two spellings so the second is not appended to the first.
    text1->clear();
    for (const QChar ch : typed) {  // keyClicks knows only the keys of ASCII
      // Key_unknown carrying the character as its text: QLineEdit inserts the event's text, so
      // even the combining breve lands as typed.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(text1, &press);
    }
    // Confirms the field holds the marked text before the search, so any failure lies with the
    // lookup, not the typing.
    ASSERT_EQ(text1->text(), typed);
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    // Both spellings find only "amicum": the marks are dropped and the case ignored.
    EXPECT_EQ(headwords(w), q({"amicum"})) << typed.toStdString();
  }
}

// Listing by letter scans in file order and stops at the first record whose initial comes after
// the letter. A record with a blank initial is neither listed nor counts as later.
TEST(DictionaryWindow, LetterListingStopsAtTheFirstLaterInitial) {
  Dictionaries h;
  DictionaryWindow* lemmas = h.open(WindowId::lemmaDictionary());
  DictionaryWindow* forms = h.open(WindowId::formDictionary());
  const struct {
    DictionaryWindow* w;
    char letter;
    QStringList hits;
  } cases[] = {
      {lemmas, 'a', q({"amo", "amor", "Amoenus", "amicus"})},  // not " ambulo", not amabilis after casa
      {lemmas, 'b', q({"Bellum"})},
      {lemmas, 'e', q({"ebur"})},
      {lemmas, 'q', {}},
      {lemmas, 'z', {}},  // the scan stops at the accented initial, before Zephyrus
      {forms, 'a', q({"amicus", "Amicus", "amicum", "amicus", "amo"})},  // the blank form neither listed nor stopping
      {forms, 'b', q({"bellum"})},
      {forms, 'c', {}},
  };
  // Lemma and form windows are driven alternately; each pick replaces that window's previous
  // listing.
  for (const auto& c : cases) {
    pickLetter(c.w, c.letter);
    // The window's object name in the message shows which dictionary failed.
    EXPECT_EQ(headwords(c.w), c.hits) << c.w->objectName().toStdString() << ' ' << c.letter;
    if (c.hits.isEmpty()) {
      // An empty listing shows its own message, distinct from the one for a failed search.
      EXPECT_TRUE(showsNoResult(c.w, kNoLetterResult)) << c.letter;
    }
  }
}

// Checks each grid's header texts, widths, colours and the blank row that always closes the grid.
TEST(DictionaryWindow, GridHasItsHeadersWidthsColoursAndABlankLastRow) {
  Dictionaries h;
  const struct {
    QString name;
    QStringList headers;
    std::vector<int> widths;
    QColor fixedText;
    const char* search;
    QStringList firstRow;
  } cases[] = {
      {kLemmaDictionaryName,
       {QStringLiteral("Lemme"), QStringLiteral("Traduction"), QStringLiteral("Catégorie"),
        QStringLiteral("Fam. française"), QStringLiteral("Fam. latine")},
       {2000, 2500, 1000, 2000, 2000},
       QColor(255, 0, 0),
       "amicus",
       q({"amicus", "ami", "n.m.", "amiti\xE9", "amo"})},
      {kFormDictionaryName,
       {QStringLiteral("Formes"), QStringLiteral("Lemme"), QStringLiteral("Traduction"),
        QStringLiteral("Cat. gramm."), QStringLiteral("Cas, genre, nombre"), QStringLiteral("Mode, temps, voix")},
       {1500, 1500, 1750, 1500, 1750, 1750},
       QColor(192, 0, 0),
       "amo",
       q({"amo", "amo", "j'aime", "v.", "", "ind. pr\xE9s. act."})},
  };
  for (const auto& c : cases) {
    DictionaryWindow* w = h.open(c.name);
    DictionaryGrid* g = w->grid();
    // Before any search the grid holds just the header and the blank row.
    EXPECT_EQ(g->rows(), 2);  // the header row and one blank row
    search(w, toQString(c.search));
    // A single hit gives three rows: header, hit, blank.
    ASSERT_EQ(g->rows(), 3);
    for (int col = 0; col < c.headers.size(); ++col) {
      EXPECT_EQ(g->text(0, col), c.headers[col]);
      EXPECT_EQ(g->alignment(0, col), Qt::AlignCenter);
      EXPECT_EQ(g->textColour(0, col), c.fixedText);
      // Widths are set in twips; for example 2000 twips is about 133 pixels at 96 dpi, since a
      // pixel there is 15 twips.
      EXPECT_EQ(g->columnWidth(col), twipsToPixelsX(c.widths[static_cast<std::size_t>(col)]));
      // Trimmed because some fields keep their padding in the grid's text.
      EXPECT_EQ(g->text(1, col).trimmed(), c.firstRow[col]) << col;
      EXPECT_EQ(g->text(2, col), QString()) << col;  // the blank last row
      // Only the first column of a hit row is bold.
      EXPECT_EQ(g->isBold(1, col), col == 0);
      // In both grids column 4 of a hit row is top-aligned and every other column vertically
      // centred; only the vertical part is compared.
      EXPECT_EQ(g->alignment(1, col) & Qt::AlignVertical_Mask, col == 4 ? Qt::AlignTop : Qt::AlignVCenter);
    }
    // The hit's head cell takes the blue text colour, while the blank last row keeps the header's
    // colour.
    EXPECT_EQ(g->textColour(1, 0), QColor(0, 0, 192));
    EXPECT_FALSE(g->isBold(2, 0));
    EXPECT_EQ(g->textColour(2, 0), c.fixedText);
    EXPECT_EQ(g->model()->columnCount(), c.headers.size());
    EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The header row and the fixed column's header are drawn in the grid's font,
    // not in the frame's bold italic caption font.
    for (QTableView* view : {static_cast<QTableView*>(g), g->fixedColumnView()}) {
      // Checked on both the main view and the fixed-column view, because each has its own
      // horizontal header.
      EXPECT_EQ(view->horizontalHeader()->font(), g->font());
      EXPECT_FALSE(view->horizontalHeader()->font().italic());
    }
    // The fixed-column view must be exactly as wide as column 0 so it covers that column and
    // nothing more.
    EXPECT_EQ(g->fixedColumnView()->width(), g->columnWidth(0));
  }
}

// Leading blanks are dropped only from the French family and the case-gender-number field, in the
// grid and in print alike.
TEST(DictionaryWindow, OnlyTheFrenchFamilyAndTheCaseGenderNumberLoseTheirLeadingBlanks) {
  Dictionaries h;
  DictionaryWindow* lemmas = h.open(WindowId::lemmaDictionary());
  search(lemmas, QStringLiteral("amo"));
  EXPECT_EQ(lemmas->grid()->text(1, 1), QStringLiteral("  aimer"));        // translation keeps them
  // "   amour" loses its leading blanks but keeps the trailing padding, so the cell starts with
  // "amour ".
  EXPECT_TRUE(lemmas->grid()->text(1, 3).startsWith(QStringLiteral("amour ")));  // trailing blanks stay
  EXPECT_EQ(lemmas->grid()->text(1, 3).trimmed(), QStringLiteral("amour"));
  // Printing goes to the scripted prompts, which keep each job so its pages can be read back as
  // text.
  child<QAction>(lemmas, "imprimer")->trigger();
  ASSERT_EQ(h.prompts.printed.size(), 1u);
  const auto lemmaPages = h.prompts.printed.back().pagesAsText();
  // Page lines read back as "0:" and the text; the translation's two leading blanks survive after
  // "Traduction : ".
  EXPECT_EQ(lemmaPages[0][1], "0:Traduction :   aimer");
  EXPECT_EQ(lemmaPages[0][3], "0:Famille fran\xE7" "aise : amour");

  DictionaryWindow* forms = h.open(WindowId::formDictionary());
  search(forms, QStringLiteral("amicus"));
  // The stored "  nom. m. sg." starts with the mark itself, not with blanks.
  EXPECT_TRUE(forms->grid()->text(1, 4).startsWith(QStringLiteral("nom. m. sg.")));
  child<QAction>(forms, "imprimer")->trigger();
  ASSERT_EQ(h.prompts.printed.size(), 2u);
  EXPECT_EQ(h.prompts.printed.back().pagesAsText()[0][4], "0:Cas, genre, nombre : nom. m. sg.");
}

// n lemmas "l00", "l01"... and n records of the form "f", one per lemma.
void writeMany(UiHarness& h, int n) {
  // A deque keeps its existing elements in place as it grows, so the string_views taken into it
  // stay valid; a growing vector would move them.
  std::deque<std::string> texts;  // the views of the records point into it
  std::vector<Fields> lemmas, forms;
  for (int i = 0; i < n; ++i) {
    // "l%02d" gives "l00" to "l99" and three or more digits beyond, still well within 16 bytes.
    char name[16], translation[24];
    std::snprintf(name, sizeof name, "l%02d", i);
    std::snprintf(translation, sizeof translation, "trad %02d", i);
    texts.emplace_back(name);
    texts.emplace_back(translation);
    // The name was pushed just before the translation, so it is the second-to-last element.
    const std::string& lemma = texts[texts.size() - 2];
    lemmas.push_back({lemma, "n.", texts.back(), "fr", "lat"});
    // Every form is "f", so a search for "F" matches all n records regardless of case.
    forms.push_back({"f", "v.", lemma, "cgn", "mtv", "trad"});
  }
  writeFile(h.path(QStringLiteral("lexique.dat")), encode(lemmaLayout(), lemmas));
  writeFile(h.path(QStringLiteral("donnees.dat")), encode(formLayout(), forms));
}

// Ten entries make one page and an eleventh starts a second. A lemma takes six lines (five fields
// and a dash line) and a form seven, so ten entries fill 60 and 70 lines.
TEST(DictionaryWindow, PrintsTenEntriesAPageAfterTheSetupDialog) {
  for (const int n : {10, 11}) {
    UiHarness h;
    writeMany(h, n);
    DictionaryWindow* lemmas = qobject_cast<DictionaryWindow*>(h.workspace->open(WindowId::lemmaDictionary()));
    DictionaryWindow* forms = qobject_cast<DictionaryWindow*>(h.workspace->open(WindowId::formDictionary()));
    // An empty search text is a prefix of every lemma, so it lists all n.
    search(lemmas, QString());
    search(forms, QStringLiteral("F"));
    child<QAction>(lemmas, "imprimer")->trigger();
    child<QAction>(forms, "imprimer")->trigger();
    ASSERT_EQ(h.prompts.printed.size(), 2u);
    // Each print shows the setup dialog once, in setup-only mode, before printing.
    ASSERT_EQ(h.prompts.shown.size(), 2u);
    for (const auto& shown : h.prompts.shown) {
      EXPECT_EQ(shown.kind, ScriptedPrompts::Shown::Kind::Print);
      EXPECT_TRUE(shown.setupOnly);
    }
    // The lemma job's first operation sets the font, before any text is printed.
    const PrintOp& font = h.prompts.printed[0].ops().front();
    EXPECT_EQ(font.kind, PrintOp::Kind::SetFont);
    EXPECT_EQ(font.fontName, "verdana");
    EXPECT_EQ(font.fontSize, 9);

    const auto lemmaPages = h.prompts.printed[0].pagesAsText();
    const auto formPages = h.prompts.printed[1].pagesAsText();
    ASSERT_EQ(lemmaPages.size(), n == 10 ? 1u : 2u) << n;
    ASSERT_EQ(formPages.size(), n == 10 ? 1u : 2u) << n;
    EXPECT_EQ(lemmaPages[0].size(), 60u);
    EXPECT_EQ(formPages[0].size(), 70u);
    const std::vector<std::string> firstLemma = {"0:Lemme: l00", "0:Traduction : trad 00", "0:Cat\xE9gorie : n.",
                                                 "0:Famille fran\xE7" "aise : fr", "0:Famille latine : lat",
                                                 "0:" + std::string(64, '-')};
    // The head line is "Lemme:" without the blank before the colon that the later lines have.
    EXPECT_EQ(std::vector<std::string>(lemmaPages[0].begin(), lemmaPages[0].begin() + 6), firstLemma);
    const std::vector<std::string> firstForm = {"0:Formes: f",        "0:Lemme : l00",
                                                "0:Traduction : trad", "0:Cat. gramm. : v.",
                                                "0:Cas, genre, nombre : cgn", "0:Mode, temps, voix : mtv",
                                                "0:" + std::string(64, '-')};
    EXPECT_EQ(std::vector<std::string>(formPages[0].begin(), formPages[0].begin() + 7), firstForm);
    if (n == 11) {
      EXPECT_EQ(lemmaPages[1].size(), 6u);
      // The eleventh entry, "l10", opens the second page.
      EXPECT_EQ(lemmaPages[1][0], "0:Lemme: l10");
      EXPECT_EQ(formPages[1].size(), 7u);
      EXPECT_EQ(formPages[1][1], "0:Lemme : l10");
    }
  }
}

// Filling the grid resets the model once and inserts no rows one at a time, even for 5000 hits.
TEST(DictionaryWindow, ThousandsOfHitsFillTheGridInOneBatch) {
  UiHarness h;
  writeMany(h, 5000);
  auto* w = qobject_cast<DictionaryWindow*>(h.workspace->open(WindowId::lemmaDictionary()));
  QSignalSpy resets(w->grid()->model(), &QAbstractItemModel::modelReset);
  QSignalSpy inserts(w->grid()->model(), &QAbstractItemModel::rowsInserted);
  search(w, QStringLiteral("L"));
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(inserts.count(), 0);
  // 5000 hits plus the header and the blank row.
  ASSERT_EQ(w->grid()->rows(), 5002);
  // Row 5000 holds the last hit, "l4999", because rows count from the header at 0.
  EXPECT_EQ(w->grid()->text(5000, 0), QStringLiteral("l4999"));
  EXPECT_EQ(w->grid()->text(5001, 0), QString());
}

// The print dialog still runs and each job still ends its document, but no line of text is
// printed.
TEST(DictionaryWindow, PrintsNothingAfterALookupWithoutHitsOrBeforeAnyLookup) {
  Dictionaries h;
  DictionaryWindow* w = h.open(WindowId::lemmaDictionary());
  child<QAction>(w, "imprimer")->trigger();  // before any lookup
  search(w, QStringLiteral("amo"));
  // The hits of "amo" are gone after "xyz", so the second print must not print them.
  search(w, QStringLiteral("xyz"));
  child<QAction>(w, "imprimer")->trigger();
  ASSERT_EQ(h.prompts.printed.size(), 2u);  // the dialog is shown all the same
  for (const PrintJob& job : h.prompts.printed) {
    for (const PrintOp& op : job.ops()) EXPECT_NE(op.kind, PrintOp::Kind::Text);
    EXPECT_EQ(job.ops().back().kind, PrintOp::Kind::EndDocument);
  }
}

// A missing, empty or folder-shaped file is reported when its window opens; a file too short for a
// record, or one with trailing bytes, loads silently with only its whole records.
TEST(DictionaryWindow, MissingEmptyShortAndUnreadableFiles) {
  const QString lemmaMissing = QStringLiteral("Le fichier lexique.dat est manquant!");
  const QString formMissing = QStringLiteral("Le fichier donnees.dat est manquant!");
  const struct {
    const char* what;
    int bytes;  // -1: no file; -2: a folder of that name
    QStringList lemmaMessages;
    QStringList formMessages;
    std::size_t lemmaEntries;
    std::size_t formEntries;
  } cases[] = {
      {"absent", -1, {lemmaMissing}, {formMissing}, 0, 0},
      {"empty", 0, {lemmaMissing}, {formMissing}, 0, 0},
      {"shorter than a record", 200, {}, {}, 0, 0},
      {"two records and a part", 323 * 2 + 100, {}, {}, 2, 3},
      {"folder", -2,
       {lemmaMissing + QStringLiteral("\nC'est un dossier, pas un fichier")},
       {formMissing + QStringLiteral("\nC'est un dossier, pas un fichier")}, 0, 0},
  };
  for (const auto& c : cases) {
    UiHarness h;
    for (const QString& name : {QStringLiteral("lexique.dat"), QStringLiteral("donnees.dat")}) {
      // A folder with the file's name stands where the file is expected.
      if (c.bytes == -2) {
        ASSERT_TRUE(QDir(h.dir.path()).mkdir(name));
      }
      // Zero bytes makes an empty file; the 'x' filler is counted as entries as long as whole
      // records fit.
      if (c.bytes >= 0) writeFile(h.path(name), QByteArray(c.bytes, 'x'));
    }
    DictionaryWindow* lemmas = qobject_cast<DictionaryWindow*>(h.workspace->open(WindowId::lemmaDictionary()));
    ASSERT_NE(lemmas, nullptr) << c.what;
    // The window opens and is shown even when its file could not be read.
    EXPECT_TRUE(lemmas->isVisible()) << c.what;
    EXPECT_EQ(h.prompts.messages(), c.lemmaMessages) << c.what;
    EXPECT_EQ(lemmas->entryCount(), c.lemmaEntries) << c.what;
    // Clearing what was shown keeps the form window's messages apart from the lemma window's.
    h.prompts.shown.clear();
    DictionaryWindow* forms = qobject_cast<DictionaryWindow*>(h.workspace->open(WindowId::formDictionary()));
    ASSERT_NE(forms, nullptr) << c.what;
    EXPECT_EQ(h.prompts.messages(), c.formMessages) << c.what;
    EXPECT_EQ(forms->entryCount(), c.formEntries) << c.what;
    // With no entries any lookup ends in the no-result label: the empty text for lemmas, a letter
    // for forms.
    if (c.lemmaEntries == 0) {
      search(lemmas, QString());
      EXPECT_TRUE(showsNoResult(lemmas, kNoLemmaResult)) << c.what;
      pickLetter(forms, 'x');
      EXPECT_TRUE(showsNoResult(forms, kNoLetterResult)) << c.what;
    }
  }
}

TEST(DictionaryWindow, OpensWithItsCaptionsAndEnterSearches) {
  Dictionaries h;
  const struct {
    QString name;
    QString caption;
    QString banner;
    int bannerLeft;
    QString frame1;
    QString close;
    int clientWidth;
    int statusHeight;
    QRect grid;
  } cases[] = {
      {kLemmaDictionaryName, QStringLiteral("Orvalune - Dictionnaire (Lemmes)"),
       QStringLiteral("Dictionnaire (Lemmes)"), 1560, QStringLiteral("Recherche d'un lemme : "),
       QStringLiteral("&Fermer"), 10695, 270, twipsRect(120, 240, 10095, 5055)},
      {kFormDictionaryName, QStringLiteral("Orvalune - Dictionnaire (Formes)"),
       QStringLiteral("Dictionnaire (Formes)"), 1440, QStringLiteral("Recherche d'une forme : "),
       QStringLiteral("&Quitter"), 10665, 255, twipsRect(120, 360, 10095, 4935)},
  };
  for (const auto& c : cases) {
    DictionaryWindow* w = h.open(c.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), c.caption);
    EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
    // The height below the menu bar, 7680 twips, is the same for both windows.
    const int below = w->height() - w->menuBar()->height();
    EXPECT_EQ(w->width(), twipsToPixelsX(c.clientWidth));
    EXPECT_EQ(below, twipsToPixelsY(7680));
    EXPECT_EQ(w->statusBar()->height(), twipsToPixelsY(c.statusHeight));
    for (const char* name : {"Label67", "Label68"}) {
      auto* label = child<QLabel>(w, name);
      EXPECT_EQ(label->text(), c.banner);
      // Both banner labels carry the same text at the same place.
      EXPECT_EQ(label->geometry(), twipsRect(c.bannerLeft, 120, 7695, 615));
    }
    EXPECT_EQ(child<QGroupBox>(w, "Frame1")->title(), c.frame1);
    EXPECT_EQ(child<QGroupBox>(w, "Frame2")->title(), QStringLiteral("Résultat de la recherche :"));
    // The designed grid before the first layout pass: same place, the size follows
    // the window.
    EXPECT_EQ(w->grid()->pos(), c.grid.topLeft());
    EXPECT_EQ(child<QAction>(w, "quitter")->text(), c.close);
    EXPECT_EQ(child<QAction>(w, "imprimer")->text(), QStringLiteral("&Imprimer"));
    EXPECT_EQ(child<QAction>(w, "about")->text(), QStringLiteral("&A propos de"));
    QStringList menus;
    for (QAction* a : w->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&Fichier"), QStringLiteral("&Recherche"), QStringLiteral("&Aide")}));
    auto* alphabet = child<QMenu>(w, "alphabet");
    EXPECT_EQ(alphabet->title(), QStringLiteral("&Alphabétique"));
    // One action per letter, A to Z.
    ASSERT_EQ(alphabet->actions().size(), 26);
    EXPECT_EQ(alphabet->actions().front()->text(), QStringLiteral("&A"));
    EXPECT_EQ(alphabet->actions().back()->objectName(), QStringLiteral("lz"));
    EXPECT_FALSE(child<QLabel>(w, "Labelgrille")->isVisibleTo(w));
    EXPECT_TRUE(w->grid()->isVisibleTo(w));

    auto* text1 = child<QLineEdit>(w, "Text1");
    // Text1 has the focus on opening, and the next stop in the focus chain is the search button.
    EXPECT_EQ(w->focusWidget(), text1);
    EXPECT_TRUE(text1->text().isEmpty());
    EXPECT_EQ(text1->nextInFocusChain(), child<QPushButton>(w, "Command1"));
    QTest::keyClicks(text1, QStringLiteral("amo"));
    // Return searches as the button does.
    QTest::keyClick(text1, Qt::Key_Return);  // searches, as the button does
    const int byEnter = w->grid()->rows();
    const bool labelByEnter = child<QLabel>(w, "Labelgrille")->isVisibleTo(w);
    const QString captionByEnter = child<QLabel>(w, "Labelgrille")->text();
    // After Enter, either the rows differ from the opened state's two or the no-result label has
    // appeared.
    EXPECT_TRUE(byEnter != 2 || labelByEnter);  // no longer the opened state
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    // Clicking the button afterwards changes nothing, which shows Enter and the button run the
    // same search.
    EXPECT_EQ(w->grid()->rows(), byEnter);
    EXPECT_EQ(child<QLabel>(w, "Labelgrille")->isVisibleTo(w), labelByEnter);
    EXPECT_EQ(child<QLabel>(w, "Labelgrille")->text(), captionByEnter);
  }
}

TEST(DictionaryWindow, SearchButtonShowsItsPictureWithTheYellowLeftOut) {
  // The picture is drawn with one key colour made transparent; it is checked as ARGB so alpha can
  // be read per pixel.
  const QImage picture = makeSearchPicture().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(picture.size(), QSize(76, 38));
  int transparent = 0, opaqueKey = 0, dark = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y);
      if (qAlpha(p) == 0) ++transparent;
      else if ((p & 0xFFFFFF) == 0xFFFFC0) ++opaqueKey;
      else if (qGray(p) < 100) ++dark;
    }
  // More than half the 2888 pixels, that is more than 1444, are transparent.
  EXPECT_GT(transparent, 76 * 38 / 2);
  // No opaque pixel of the key colour is left.
  EXPECT_EQ(opaqueKey, 0);
  EXPECT_GT(dark, 100);  // the word and the glass are drawn
  Dictionaries h;
  auto* button = child<QPushButton>(h.open(WindowId::lemmaDictionary()), "Command1");
  // The button shows the picture alone, with no text, at the picture's size.
  EXPECT_TRUE(button->text().isEmpty());
  EXPECT_EQ(button->iconSize(), QSize(76, 38));
  EXPECT_FALSE(button->icon().isNull());
}

// Opening a dictionary again returns the same window with its text and grid; once closed and
// deleted, opening gives a fresh one.
TEST(DictionaryWindow, OneInstanceKeepsItsStateUntilClosed) {
  Dictionaries h;
  for (const QString& name : {kLemmaDictionaryName, kFormDictionaryName}) {
    QPointer<DictionaryWindow> w = h.open(name);
    search(w, QStringLiteral("amicus"));
    const int rows = w->grid()->rows();
    ASSERT_GT(rows, 2);
    EXPECT_EQ(h.open(name), w.data());
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("amicus"));
    EXPECT_EQ(w->grid()->rows(), rows);
    child<QAction>(w, "quitter")->trigger();
    // Closing only schedules deletion through WA_DeleteOnClose; sending the posted DeferredDelete
    // events deletes the window now so the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    DictionaryWindow* again = h.open(name);
    EXPECT_TRUE(child<QLineEdit>(again, "Text1")->text().isEmpty());
    // The new window is in the opened state: empty Text1, header and blank row only.
    EXPECT_EQ(again->grid()->rows(), 2);
  }
}

TEST(DictionaryWindow, AboutOpensTheAboutWindow) {
  Dictionaries h;
  // A plain widget stands in for the about window only when no factory is registered, so the test
  // needs nothing more from it.
  if (!h.workspace->hasFactory(WindowId::about()))
    h.workspace->registerFactory(WindowId::about(), [](Workspace&) { return new QWidget; });
  // The about action asks the workspace for the window, which must then be found under that name
  // and be visible.
  child<QAction>(h.open(WindowId::formDictionary()), "about")->trigger();
  ASSERT_NE(h.workspace->find(QStringLiteral("frmAbout")), nullptr);
  EXPECT_TRUE(h.workspace->find(QStringLiteral("frmAbout"))->isVisible());
}

// Across sizes the result frame keeps 200 twips to the right and bottom edges, and the grid its
// margin inside the frame.
TEST(DictionaryWindow, ResultFrameAndGridKeepTheirMarginsToTheWindowEdges) {
  Dictionaries h;
  for (const QString& name : {kLemmaDictionaryName, kFormDictionaryName}) {
    DictionaryWindow* w = h.open(name);
    auto* frame = child<QGroupBox>(w, "Frame2");
    DictionaryGrid* grid = w->grid();
    QWidget* client = w->centralWidget();
    const int statusHeight = w->statusBar()->height();
    for (const QSize size : {QSize(713, 560), QSize(1000, 800), QSize(500, 400)}) {
      w->resize(size);
      // Processing events lets the resize and the layout it triggers happen before geometries are
      // read.
      QCoreApplication::processEvents();
      ASSERT_EQ(w->size(), size);
      const int clientWidth = client->width();
      // The client area plus the status bar is everything below the menu bar.
      const int clientHeight = client->height() + statusHeight;  // below the menu bar
      EXPECT_NEAR(clientWidth - frame->geometry().right() - 1, twipsToPixelsX(200), 1) << size.width();
      // The grid's right margin inside the frame is 450 - 200 - 120 = 130 twips.
      EXPECT_NEAR(frame->width() - grid->geometry().right() - 1, twipsToPixelsX(450 - 200 - 120), 1);
      EXPECT_NEAR(clientHeight - statusHeight - frame->geometry().bottom() - 1, twipsToPixelsY(200), 1);
      // The grid's height is the space from its top down to the status bar, converted to twips,
      // less 2200 twips, converted back; a pixel of rounding is allowed.
      EXPECT_NEAR(grid->height(), twipsToPixelsY(pixelsToTwipsY(clientHeight - statusHeight - grid->y()) - 2200), 1);
    }
    // Too low for the frame and the grid: their heights stay, their widths follow.
    const QSize before(frame->height(), grid->height());
    // Only 100 pixels are left between the menu bar and the status bar.
    w->resize(600, w->menuBar()->height() + statusHeight + 100);
    QCoreApplication::processEvents();
    // At that height the frame and the grid keep their previous heights while their widths still
    // follow the window.
    EXPECT_EQ(QSize(frame->height(), grid->height()), before);
    EXPECT_NEAR(client->width() - frame->geometry().right() - 1, twipsToPixelsX(200), 1);
  }
}

// Multiplies both coordinates in place by the twips per pixel and fails on 16-bit overflow: 2184 ×
// 15 = 32760 fits, while 2185 × 15 = 32775 does not.
TEST(PixelsToTwips, ScalesInPlaceAndRefusesSixteenBitOverflow) {
  const struct {
    int x, y, perX, perY;
    bool ok;
    int outX, outY;
  } cases[] = {
      {8, 50, 15, 15, true, 120, 750},
      {4, 46, 12, 12, true, 48, 552},
      {2184, -2184, 15, 15, true, 32760, -32760},
      {0, 2730, 15, 12, true, 0, 32760},
      {2185, 1, 15, 15, false, 2185, 1},  // unchanged on overflow
      {1, -2185, 15, 15, false, 1, -2185},
      {0, 2731, 15, 12, false, 0, 2731},
  };
  for (const auto& c : cases) {
    // Both are narrowed to int16 since the function works on 16-bit values.
    auto x = static_cast<std::int16_t>(c.x), y = static_cast<std::int16_t>(c.y);
    EXPECT_EQ(PixelsToTwips(x, y, c.perX, c.perY), c.ok) << c.x << ',' << c.y;
    // On failure neither value changes, even one that would have fitted, such as x = 1 beside y =
    // -2185.
    EXPECT_EQ(x, c.outX);
    EXPECT_EQ(y, c.outY);
  }
  std::int16_t x = 8, y = 50;
  // Without factors the screen's are used: at 96 dpi a pixel is 15 twips, so 8 and 50 become 120
  // and 750.
  ASSERT_TRUE(PixelsToTwips(x, y));  // the screen of the tests: 96 dpi
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 750);
}

// A family wider than its column shows its whole members that fit, then "…": never
// a word cut in the middle. The grid's text stays the whole field.
TEST(DictionaryWindow, LongFamiliesAreCutAfterAWholeMember) {
  Dictionaries h;
  const std::string french = "domination, dominer, dominateur, domaine, dominant, dominance";
  const std::string latin = "domina, dominium, dominatio, dominor, dominicus, dominator, dominatrix";
  // Overwrites the lexicon with two records: one with families too wide for their columns, one
  // whose families fit.
  writeFile(h.path(QStringLiteral("lexique.dat")),
            encode(lemmaLayout(), {{"dominus", "n. 2", "ma\xEEtre", french, latin}, {"eau", "n.", "x", "eau", "aqua"}}));
  DictionaryWindow* w = h.open(WindowId::lemmaDictionary());
  for (const auto& [column, whole] : {std::pair{3, french}, std::pair{4, latin}}) {
    search(w, QStringLiteral("dominus"));
    const QString field = w->grid()->text(1, column).trimmed();
    EXPECT_EQ(field, QString::fromStdString(whole));
    const QString shown = w->grid()->shownText(1, column);
    // The shown text ends with a horizontal ellipsis, U+2026.
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    const QString kept = shown.chopped(1);
    EXPECT_FALSE(kept.isEmpty());
    // What is kept ends where a member ends: the whole field goes on with ", ".
    EXPECT_TRUE(field.startsWith(kept + QStringLiteral(", "))) << shown.toStdString();
    // The shown text, ellipsis included, fits the column's width.
    EXPECT_LE(w->grid()->fontMetrics().horizontalAdvance(shown), w->grid()->columnWidth(column));
    // A family that fits is shown whole.
    search(w, QStringLiteral("eau"));
    // The short families of "eau" are shown whole, as their trimmed field.
    EXPECT_EQ(w->grid()->shownText(1, column), w->grid()->text(1, column).trimmed());
  }
  // Other columns are shown as they are.
  search(w, QStringLiteral("dominus"));
  // The translation column shows its text exactly, without cutting.
  EXPECT_EQ(w->grid()->shownText(1, 1), w->grid()->text(1, 1));
}

}  // namespace
}  // namespace varnelio::ui
