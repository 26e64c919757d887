// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/analysis_session.h"

#include <algorithm>

#include "core/analysis/analysis_file.h"
#include "core/analysis/candidate_scan.h"
#include "core/document/session_texts.h"
#include "core/files/source_file.h"
#include "core/reports/spreadsheet_export.h"
#include "core/text/french_count.h"

namespace varnelio {

AnalysisSession::AnalysisSession(KindId kind, Family family) : kind_(analysisKind(kind)), family_(family) {}

void AnalysisSession::addListener(SessionListener* listener) { listeners_.push_back(listener); }

void AnalysisSession::removeListener(SessionListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Brackets the fill between gridAboutToChange and gridChanged, so every listener sees the grid
// change only between those two calls, whatever the fill does to it.
void AnalysisSession::replaceContents(const std::function<void()>& fill) {
  notify([](SessionListener& l) { l.gridAboutToChange(); });
  fill();
  notify([](SessionListener& l) { l.gridChanged(); });
}

// Computes the fingerprint at most once per opening: each opener resets fingerprinted_, and
// openRecovered sets it directly. The members are mutable so a const caller such as
// encodeRecoveryCopy can trigger it.
const SourceIdentity& AnalysisSession::source() const {
  if (!fingerprinted_) {
    source_.fingerprint = textFingerprint(sentences_.text());
    fingerprinted_ = true;
  }
  return source_;
}

// ---- Opening ----

void AnalysisSession::afterOpening(std::string sourcePath, std::string analysisPath) {
  // Resets everything tied to the previous contents: the history starts fresh, so the opened state
  // counts as unmodified. Callers that bring comments or mark the session unsaved must do so after
  // this call, since it clears comments_.
  source_.path = std::move(sourcePath);
  analysisPath_ = std::move(analysisPath);
  correction_.reset();
  rejudging_.stop();
  history_ = EditHistory();
  comments_.clear();
  annexChanged_ = false;
  notify([](SessionListener& l) { l.stateChanged(); });
}

// In exercise mode the text argument is ignored: the exercise scans into the grid and supplies its
// own sentence table.
SentenceTable AnalysisSession::scanText(std::string text, CandidateGrid& grid) const {
  // An exercise's scan is counted once, when it is read: its grid shares its text.
  if (exercise_) {
    exercise_->scanInto(grid);
    return exercise_->sentences();
  }
  // A book gives millions of candidates: the grid shares the text the session keeps
  // and finds each row in it, so the text is never copied.
  return cutAndScan(std::move(text), kind_, grid);
}

// The scan writes straight into grid_ inside the fill, so listeners are told before and after the
// grid is replaced.
void AnalysisSession::openScan(std::string text, std::string sourcePath) {
  replaceContents([&] {
    sentences_ = scanText(std::move(text), grid_);
    fingerprinted_ = false;
  });
  afterOpening(std::move(sourcePath), {});
}

// The scan and its edits are built in locals first. If applyEdits fails, false is returned before
// any listener is told, and the session keeps its grid, sentences and paths.
bool AnalysisSession::openScan(std::string text, std::string sourcePath, CandidateGrid::Edits work,
                               std::string analysisPath) {
  CandidateGrid grid;
  SentenceTable sentences = scanText(std::move(text), grid);
  if (!grid.applyEdits(std::move(work))) return false;
  replaceContents([&] {
    grid_ = std::move(grid);
    sentences_ = std::move(sentences);
    fingerprinted_ = false;
  });
  afterOpening(std::move(sourcePath), std::move(analysisPath));
  return true;
}

// The grid comes from the file as it is, not from a scan. The comments are assigned after
// afterOpening because it clears them. An empty student name in the annex leaves the current name
// unchanged.
void AnalysisSession::openRecords(AnalysisFileContents contents, std::string text, std::string sourcePath,
                                  std::string analysisPath) {
  replaceContents([&] {
    grid_ = std::move(contents.grid);
    sentences_ = SentenceTable(std::move(text));
    fingerprinted_ = false;
  });
  afterOpening(std::move(sourcePath), std::move(analysisPath));
  comments_ = std::move(contents.annex.comments);
  if (!contents.annex.studentName.empty()) studentName_ = std::move(contents.annex.studentName);
}

// Tries three sources of text in order: the exercise, the current source, then the kept copy. The
// first whose fingerprint equals the header's is used, and SourceLost is returned when none
// matches.
AnalysisSession::Recovered AnalysisSession::openRecovered(const RecoveryCopy& copy,
                                                          std::optional<std::string> currentText,
                                                          const std::function<std::optional<std::string>()>& readKept) {
  const RecoveryHeader& header = copy.header;
  Recovered outcome = Recovered::AsItWas;
  std::string text;
  // The text is left empty here, because scanText and the unscanned branch below take the
  // exercise's own sentences.
  if (exercise_ && textFingerprint(exercise_->text()) == header.sourceFingerprint) {
    // The exercise holds the text: nothing to read.
  } else if (currentText && textFingerprint(*currentText) == header.sourceFingerprint) {
    text = std::move(*currentText);
  } else {
    // readKept is called only when neither the exercise nor the current text matches. An empty
    // std::function counts as having no kept text.
    std::optional<std::string> kept = readKept ? readKept() : std::nullopt;
    if (!kept || textFingerprint(*kept) != header.sourceFingerprint) return Recovered::SourceLost;
    text = std::move(*kept);
    outcome = Recovered::OnKeptText;
    // Reset before the grid is built, so scanText cuts the kept text instead of returning the
    // exercise's scan.
    exercise_.reset();  // shown as an ordinary analysis of the text as it was
  }
  // Built apart first: a copy that does not fit its text leaves the session as it was.
  CandidateGrid grid;
  SentenceTable sentences;
  // A scanned copy replays its edits on a fresh scan. Otherwise the edits are applied to a
  // default-constructed grid, with the sentences taken from the text alone.
  if (copy.edits.scanned)
    sentences = scanText(std::move(text), grid);
  else
    sentences = exercise_ ? exercise_->sentences() : SentenceTable(std::move(text));
  if (!grid.applyEdits(copy.edits)) return Recovered::DoesNotFit;
  replaceContents([&] {
    grid_ = std::move(grid);
    sentences_ = std::move(sentences);
  });
  // The fingerprint is set from the header rather than recomputed: the matching branch above has
  // already shown that the text has it.
  source_.fingerprint = header.sourceFingerprint;  // the copy's text has the fingerprint it was made on
  fingerprinted_ = true;
  afterOpening(header.sourcePath, header.analysisPath);
  // Nothing of it is saved: the copy stays until the user saves or gives it up.
  history_.markUnsaved();
  notify([](SessionListener& l) { l.stateChanged(); });
  return outcome;
}

// ---- Exercise mode ----

void AnalysisSession::enterExerciseMode(std::shared_ptr<const Exercise> exercise, std::string exercisePath) {
  // Sets only the exercise and path. It changes no grid and tells no listener, so a grid must be
  // opened afterwards.
  exercise_ = std::move(exercise);
  source_.path = std::move(exercisePath);
}

void AnalysisSession::openExercise(std::shared_ptr<const Exercise> exercise, std::string exercisePath) {
  // The path is copied here, not moved, because it is passed again on the next line. openScan gets
  // an empty text because scanText takes the exercise's.
  enterExerciseMode(std::move(exercise), exercisePath);
  openScan({}, std::move(exercisePath));
}

// Turns the copy's rows into Edits over the exercise's scan. Unkept candidates go to deleted. Each
// analysis is indexed by kept, the number of kept candidates visited before it, which is its row's
// place among the rows that remain.
std::optional<SessionMessage> AnalysisSession::openCopy(const AnalysisFileContents& copy, std::string copyPath) {
  if (!exercise_) return SessionMessage::warning("Aucun exercice n'est ouvert.");
  if (auto refusal = otherExerciseMessage(*exercise_, source_.path, copy.annex, copyPath)) return refusal;
  const CandidateGrid& rows = copy.grid;
  CandidateGrid::Edits work;
  work.scanned = true;
  work.sourceCount = static_cast<std::uint32_t>(exercise_->candidateCount());
  std::uint32_t kept = 0;
  const std::size_t unmatched =
      forEachGridAnswer(*exercise_, rows, [&](std::size_t candidate, const GridAnswer& answer) {
        if (!answer.kept) {
          work.deleted.push_back(static_cast<std::uint32_t>(candidate));
          return;
        }
        if (!answer.text.empty()) {
          // Read from a file, every analysis cell was validated: aligned left and top.
          work.analyses.emplace_back(kept, std::string(answer.text));
          work.aligned.push_back(kept);
        }
        ++kept;
      });
  // The refusal comes before discardChanges, so a rejected copy leaves both the session and its
  // recovery copy untouched.
  if (unmatched > 0) return notACopyMessage(copyPath, unmatched);
  // The copy replaces the work the session held, and its recovery copy with it.
  discardChanges();
  openScan({}, source_.path, std::move(work), std::move(copyPath));
  // Set after openScan; nothing in the opening path reads or clears the student name.
  studentName_ = copy.annex.studentName;
  return std::nullopt;
}

void AnalysisSession::setStudentName(std::string name) {
  // An unchanged name returns early, marking and notifying nothing.
  if (name == studentName_) return;
  studentName_ = std::move(name);
  // A copy saved under another name must be saved again.
  if (!analysisPath_.empty()) annexChanged_ = true;
  afterStep();
}

std::string AnalysisSession::proposedCopyName() const {
  // Without a dot, rfind returns npos and substr keeps the whole name. For "Helvetes.xml" the stem
  // is "Helvetes". Without a student name the stem is used even when the exercise has a title.
  const std::string own = fileNameOf(source_.path);
  const std::string stem = own.substr(0, own.rfind('.'));
  const std::string title = exercise_ && !exercise_->title().empty() ? exercise_->title() : stem;
  return copyFileName(studentName_, studentName_.empty() ? stem : title);
}

// ---- The teacher's comments ----

CandidateComment AnalysisSession::commentKeyOf(std::size_t r) const {
  CandidateComment key;
  const std::string sentence = grid_.sentenceText(r);
  key.sentence = parseSentenceNumber(sentence).value_or(0);
  key.form = std::string(grid_.form(r));
  // The rows of a sentence follow one another: only they need be looked at.
  for (std::size_t before = r - 1; before >= 1 && grid_.sentenceText(before) == sentence; --before)
    if (grid_.form(before) == key.form) ++key.occurrence;
  return key;
}

namespace {
// Compares the identifying fields only; the comment text is not part of a candidate's identity.
bool sameCandidate(const CandidateComment& a, const CandidateComment& b) {
  return a.sentence == b.sentence && a.occurrence == b.occurrence && a.form == b.form;
}
}  // namespace

// A linear search by key. The returned view points into comments_ and stays valid only until the
// comments change.
std::string_view AnalysisSession::commentAt(std::size_t r) const {
  if (comments_.empty() || r < 1 || r > grid_.candidateCount()) return {};
  const CandidateComment key = commentKeyOf(r);
  for (const CandidateComment& c : comments_)
    if (sameCandidate(c, key)) return c.text;
  return {};
}

// No history step is made, so undo does not take back a comment; annexChanged_ is what makes the
// session modified. The erase and push_back move an edited comment to the end, so comments_
// follows the order of editing, not the order of the grid.
void AnalysisSession::setComment(std::size_t r, std::string text) {
  if (r < 1 || r > grid_.candidateCount()) return;
  CandidateComment key = commentKeyOf(r);
  const auto it = std::find_if(comments_.begin(), comments_.end(), [&](const auto& c) { return sameCandidate(c, key); });
  const bool had = it != comments_.end();
  if ((had && it->text == text) || (!had && text.empty())) return;
  if (had) comments_.erase(it);
  if (!text.empty()) {
    key.text = std::move(text);
    comments_.push_back(std::move(key));
  }
  annexChanged_ = true;
  notify([&](SessionListener& l) { l.analysisChanged(r); });
  afterStep();
}

// A comment is matched by the address of its text, because commentedRows returns views into
// comments_ itself. This tells apart two comments that happen to have the same words.
std::vector<CandidateComment> AnalysisSession::commentsOnNoRow() const {
  std::vector<CandidateComment> orphans;
  if (comments_.empty()) return orphans;
  const auto rows = commentedRows();  // one pass over the grid
  for (const CandidateComment& c : comments_) {
    if (std::none_of(rows.begin(), rows.end(), [&](const auto& row) { return row.second.data() == c.text.data(); }))
      orphans.push_back(c);
  }
  return orphans;
}

std::vector<std::pair<std::size_t, std::string_view>> AnalysisSession::commentedRows() const {
  std::vector<std::pair<std::size_t, std::string_view>> rows;
  if (comments_.empty()) return rows;
  std::string sentence;
  std::vector<std::pair<std::string, std::uint32_t>> seen;  // forms of the sentence, counted
  std::size_t r = 0;
  // Rows are numbered from 1 as they are visited, and the form counts restart at each new sentence
  // text. For example, in a sentence with forms "Roma", "urbs", "Roma", the second "Roma" gets
  // occurrence 1. Every row is checked against every comment.
  grid_.forEachRow([&](std::int64_t, std::string_view rowSentence, std::string_view form, std::string_view) {
    ++r;
    if (rowSentence != sentence) {
      sentence = std::string(rowSentence);
      seen.clear();
    }
    auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& f) { return f.first == form; });
    if (it == seen.end()) it = seen.insert(seen.end(), {std::string(form), 0});
    const std::uint32_t occurrence = it->second++;
    const std::int64_t n = parseSentenceNumber(sentence).value_or(0);
    for (const CandidateComment& c : comments_)
      if (c.sentence == n && c.occurrence == occurrence && c.form == form) rows.emplace_back(r, c.text);
  });
  return rows;
}

// Dereferences exercise_, so it may only be called in exercise mode. Deleted nouns are brought
// back as one Restoration step on a scanned grid. Otherwise only the new correction is announced,
// because commit would already send stateChanged.
const Correction& AnalysisSession::correctExercise(std::size_t selectedRow) {
  correction_ = correct(*exercise_, grid_);
  std::vector<std::uint32_t> deletedNouns;
  for (const GradedCandidate& g : correction_->candidates)
    if (g.verdict == Verdict::NounDeleted) deletedNouns.push_back(g.candidate);
  if (!deletedNouns.empty() && grid_.isScanned()) {
    EditStep step(EditKind::Restoration, selectedRow);
    step.setCaption(captionOf(EditKind::Restoration));
    replaceContents([&] { step.restoreDeleted(grid_, deletedNouns); });
    step.setSelectedAfter(selectedRow);
    commit(std::move(step));
  } else {
    notify([](SessionListener& l) { l.stateChanged(); });
  }
  return *correction_;
}

// The lower_bound needs correction_->candidates to be sorted by candidate. The row is mapped to
// its place in the scan first, so grading survives deletions made after the correction.
const GradedCandidate* AnalysisSession::gradedAt(std::size_t r) const {
  if (!correction_ || !grid_.isScanned() || r < 1 || r > grid_.candidateCount()) return nullptr;
  const std::uint32_t place = grid_.placeOf(r);
  const auto& graded = correction_->candidates;
  const auto it = std::lower_bound(graded.begin(), graded.end(), place,
                                   [](const GradedCandidate& g, std::uint32_t p) { return g.candidate < p; });
  return it != graded.end() && it->candidate == place ? &*it : nullptr;
}

// ---- Edits ----

void AnalysisSession::validate(std::size_t r, std::string_view analysis) {
  if (r < 1 || r > grid_.candidateCount()) return;
  EditStep step(EditKind::Validation, r);
  step.setCaption(captionOf(EditKind::Validation, grid_.form(r)));
  // The forms are read before the write so they refer to this row. The rejudged proposals join the
  // same step, so one undo takes back both the analysis and their effect.
  const std::vector<std::uint32_t> forms = rejudging_.formsOfRows(grid_, {r});
  step.writeAnalyses(grid_, {{r, std::string(analysis)}});
  notify([r](SessionListener& l) { l.analysisChanged(r); });
  rejudgeOpenRows(step, forms);
  step.setSelectedAfter(r);
  commit(std::move(step));
}

std::size_t AnalysisSession::deleteRows(std::vector<std::size_t> rows) {
  // Sorts the rows, removes duplicates and drops rows out of range. With 10 rows, [5, 0, 3, 5, 99]
  // becomes [3, 5].
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  rows.erase(std::remove_if(rows.begin(), rows.end(), [&](std::size_t r) { return r < 1 || r > grid_.candidateCount(); }),
             rows.end());
  if (rows.empty()) return 0;
  const std::size_t first = rows.front();
  EditStep step(EditKind::Deletion, first);
  step.setCaption(rows.size() == 1 ? captionOf(EditKind::Deletion, grid_.form(first))
                                   : captionOf(EditKind::Deletion, rows.size()));
  // Taken before the deletion, while the rows still exist.
  const std::vector<std::uint32_t> forms = rejudging_.formsOfRows(grid_, rows);
  // A single row gets the fine-grained remove notifications; several rows get one whole-grid
  // change.
  if (rows.size() == 1) {
    notify([first](SessionListener& l) { l.rowAboutToBeRemoved(first); });
    step.deleteRows(grid_, rows);
    notify([first](SessionListener& l) { l.rowRemoved(first); });
  } else {
    replaceContents([&] { step.deleteRows(grid_, rows); });
  }
  rejudgeOpenRows(step, forms);
  // The first row deleted shows the candidate that followed; after the last row, the
  // new last.
  const std::size_t after = std::min(first, grid_.candidateCount());
  step.setSelectedAfter(after);
  commit(std::move(step));
  return after;
}

bool AnalysisSession::applyPreAnalysis(const PreAnalysisOutcome& outcome, std::size_t selectedRow,
                                       const std::function<bool()>& confirmDeletion) {
  // The proposals and the deletions are one step: "Annuler la pré-analyse" takes
  // back both. A label is proposed, never written: the user's analyses are the
  // user's alone, and a proposal shows as one until validated or accepted.
  EditStep step(EditKind::PreAnalysis, selectedRow);
  step.setCaption(captionOf(EditKind::PreAnalysis));
  replaceContents([&] { step.setProposals(grid_, outcome.proposals); });
  bool deleted = false;
  // confirmDeletion is asked only after the proposals are in the grid. An empty function or a "no"
  // keeps the false rows.
  if (!outcome.falseRows.empty() && confirmDeletion && confirmDeletion()) {
    // In one pass, renumbered as the bin renumbers; a scanned grid keeps no rows.
    replaceContents([&] { step.deleteRows(grid_, outcome.falseRows); });
    deleted = true;
  }
  step.setSelectedAfter(1);
  commit(std::move(step));
  return deleted;
}

// Collects only rows with a "sûr" proposal and an empty analysis. Each one gets its label written
// and its proposal cleared (nullopt) in the same step.
std::size_t AnalysisSession::acceptSureProposals(std::size_t selectedRow) {
  std::vector<std::pair<std::size_t, std::string>> analyses;
  std::vector<std::pair<std::size_t, std::optional<Proposal>>> accepted;
  for (std::size_t r = 1; r <= grid_.candidateCount(); ++r) {
    const Proposal* p = grid_.proposal(r);
    if (!p || p->level != JudgementLevel::Sure || !grid_.analysis(r).empty()) continue;
    analyses.emplace_back(r, analysisLabel(kind_, p->declension));
    accepted.emplace_back(r, std::nullopt);
  }
  if (analyses.empty()) return 0;
  EditStep step(EditKind::AcceptProposals, selectedRow);
  step.setCaption(captionOf(EditKind::AcceptProposals));
  replaceContents([&] {
    step.writeAnalyses(grid_, analyses);
    step.setProposals(grid_, accepted);
  });
  step.setSelectedAfter(selectedRow);
  commit(std::move(step));
  return analyses.size();
}

void AnalysisSession::rejudgeOpenRows(EditStep& step, const std::vector<std::uint32_t>& forms) {
  // The changed proposals are recorded in the caller's step, so undoing that step restores them
  // too. Each affected row is then announced on its own.
  const auto changed = rejudging_.changedProposals(grid_, forms);
  if (changed.empty()) return;
  step.setProposals(grid_, changed);
  for (const auto& change : changed) {
    const std::size_t r = change.first;  // Debian's clang 14 cannot capture a structured binding
    notify([r](SessionListener& l) { l.analysisChanged(r); });
  }
}

// Every edit ends here, so the recovery keeper and the listeners learn of each step after it is in
// the history.
void AnalysisSession::commit(EditStep step) {
  history_.push(std::move(step));
  afterStep();
}

const EditStep* AnalysisSession::undo() {
  // Checked first, so nothing is notified when there is nothing to take back. The returned step
  // points into the history.
  if (!history_.canUndo()) return nullptr;
  const EditStep* step = nullptr;
  replaceContents([&] { step = history_.undo(grid_); });
  afterStep();
  return step;
}

const EditStep* AnalysisSession::redo() {
  if (!history_.canRedo()) return nullptr;
  const EditStep* step = nullptr;
  replaceContents([&] { step = history_.redo(grid_); });
  afterStep();
  return step;
}

std::string AnalysisSession::undoCaption() const {
  // An empty caption means there is no step to undo.
  const EditStep* step = history_.nextUndo();
  return step ? step->caption() : std::string();
}

std::string AnalysisSession::redoCaption() const {
  const EditStep* step = history_.nextRedo();
  return step ? step->caption() : std::string();
}

// A session back at its saved state in the history drops its recovery copy instead of rewriting
// it.
void AnalysisSession::afterStep() {
  if (recovery_) {
    if (history_.modified())
      recovery_->changed();
    else
      recovery_->discard();  // back as saved: nothing to recover
  }
  notify([](SessionListener& l) { l.stateChanged(); });
}

// ---- Files ----

std::optional<FileError> AnalysisSession::save() {
  // Without a chosen file, an error is returned and nothing is written or marked.
  if (analysisPath_.empty()) return FileError{{}, "Aucun fichier d'analyses n'est choisi"};
  return saveAs(analysisPath_);
}

// The exercise fields are filled only in exercise mode.
AnalysisAnnex AnalysisSession::annex() const {
  AnalysisAnnex annex;
  annex.studentName = studentName_;
  if (exercise_) {
    annex.exerciseId = exercise_->identity();
    annex.exerciseTitle = exercise_->title();
  }
  annex.comments = comments_;
  return annex;
}

std::optional<FileError> AnalysisSession::saveAs(const std::string& path) {
  // On a write error the path, annexChanged_ and the saved mark are all left as they were.
  // markSaved comes before afterStep, so afterStep discards the recovery copy.
  if (auto error = writeAnalysisFile(path, grid_, annex())) return error;
  analysisPath_ = path;
  annexChanged_ = false;
  history_.markSaved();
  afterStep();
  return std::nullopt;
}

std::optional<FileError> AnalysisSession::exportTo(const std::string& path) const {
  // Changes no state, so the modified flag and the recovery copy are unaffected.
  return writeSpreadsheetFile(path, grid_);
}

bool AnalysisSession::holdsAnalyses(const std::string& path) const {
  // The session's own file counts even if it does not yet read as analysis records.
  return (!analysisPath_.empty() && sameFile(path, analysisPath_)) || holdsAnalysisRecords(path);
}

void AnalysisSession::discardChanges() {
  // Leaves the grid and history as they are; only the recovery copy goes.
  if (recovery_) recovery_->discard();
}

std::string AnalysisSession::encodeRecoveryCopy(std::int64_t copiedAt) const {
  RecoveryHeader header;
  header.kind = kind_.id;
  header.family = family_;
  header.sourcePath = source_.path;
  // Calling source() takes the fingerprint on first use. sourceSize is the byte length of the kept
  // text.
  header.sourceFingerprint = source().fingerprint;
  header.sourceSize = sentences_.text().size();
  header.analysisPath = analysisPath_;
  header.copiedAt = copiedAt;
  return varnelio::encodeRecoveryCopy(header, grid_.edits());
}

}  // namespace varnelio
