// SPDX-License-Identifier: GPL-3.0-or-later
// The "Outils" menu of the analysis windows: the pre-analysis proposes the label
// of every candidate judged a noun of the window's case and number and offers to
// delete the others; the check walks the analyses the user wrote that the
// pre-analysis would not have written.
#include "ui/analysis/analysis_window.h"

#include <QDir>
#include <QMenuBar>
#include <QProgressDialog>
#include <QStatusBar>
#include <optional>

#include "core/morphology/latin_data.h"
#include "core/morphology/pre_analysis.h"
#include "core/text/french_count.h"
#include "core/text/trim.h"
#include "ui/analysis/candidate_grid_model.h"
#include "ui/analysis/candidate_grid_view.h"
#include "ui/shell/busy_cursor.h"
#include "ui/shell/codec.h"
#include "ui/shell/prompts.h"
#include "ui/shell/workspace.h"

#include <algorithm>
#include <cmath>

namespace varnelio::ui {

// The pre-analyser over the program's one analyser, tagger and judge, made the first
// time a command of the menu needs it.
struct AnalysisWindow::PreAnalysisTools {
  std::shared_ptr<const LatinAnalyser> analyser;
  std::shared_ptr<const ContextualTagger> tagger;
  std::shared_ptr<const NounJudge> nounJudge;
  std::optional<PreAnalyser> judge;
};

namespace {

// How many rows a grid has before the pre-analysis shows its progress.
constexpr std::size_t kLongGrid = 2000;

// "au nominatif singulier", "à l'accusatif pluriel".
QString caseInWords(const AnalysisKind& kind) {
  const QString title = fromUtf8(kind.title).toLower();
  const bool vowel = kind.grammaticalCase == GrammaticalCase::Accusative || kind.grammaticalCase == GrammaticalCase::Ablative;
  return (vowel ? QStringLiteral("à l'") : QStringLiteral("au ")) + title;
}

QString withThousands(std::uint64_t n) { return QString::fromStdString(frenchCount(n)); }

// Every « Vérifier » stop and the summary's count read a row's judgement as the
// pre-analysis shows it in the grid, so that what is counted « douteux » is what
// the grid marks so: a noun of the kind whose declension is not known is « douteux »
// too, whatever its level.
bool proposesLabel(const RowJudgements& judged, std::size_t r) {
  const JudgementLevel level = judged.level(r);
  return judged.found(r) && (level == JudgementLevel::Sure || level == JudgementLevel::Probable) &&
         judged.declension(r) != 0;
}

bool shownDoubtful(const RowJudgements& judged, std::size_t r) {
  return judged.found(r) && judged.level(r) != JudgementLevel::False && !proposesLabel(judged, r);
}

}  // namespace

PreAnalyser* AnalysisWindow::preAnalyser() {
  if (tools_ && tools_->judge) return &*tools_->judge;
  BusyCursor busy(this);
  LatinData& data = workspace_.latinData();
  const auto& tagger = data.tagger();
  const auto& nounJudge = data.judge();
  const LatinDataProblem* problem = std::get_if<LatinDataProblem>(&tagger);
  if (!problem) problem = std::get_if<LatinDataProblem>(&nounJudge);
  if (problem) {
    busy.restore();
    workspace_.prompts().inform(this,
                                fromUtf8(problem->message()) + QLatin1Char('\n') +
                                    QDir::toNativeSeparators(QString::fromStdString(problem->error.path)),
                                kApplicationTitle, MessageIcon::Warning);
    return nullptr;
  }
  auto tools = std::make_shared<PreAnalysisTools>();
  tools->analyser = std::get<std::shared_ptr<const LatinAnalyser>>(data.analyser());
  tools->tagger = std::get<std::shared_ptr<const ContextualTagger>>(tagger);
  tools->nounJudge = std::get<std::shared_ptr<const NounJudge>>(nounJudge);
  tools->judge.emplace(*tools->analyser, *tools->tagger, *tools->nounJudge);
  tools_ = std::move(tools);
  return &*tools_->judge;
}

bool AnalysisWindow::judgeAllRows(RowJudgements& out) {
  PreAnalyser* judge = preAnalyser();
  if (!judge) return false;
  const std::size_t total = candidateGrid().candidateCount();
  std::optional<QProgressDialog> progress;
  std::optional<BusyCursor> busy;
  if (total >= kLongGrid) {
    progress.emplace(QStringLiteral("Pré-analyse…"), QStringLiteral("Annuler"), 0, 1000, this);
    progress->setObjectName(QStringLiteral("progression"));
    progress->setWindowTitle(kApplicationTitle);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setAutoReset(false);
    progress->setAutoClose(false);
  } else {
    busy.emplace(this);
  }
  return judgeRows(*judge, sentences(), candidateGrid(), kind(), out, [&](std::size_t done, std::size_t all) {
    if (!progress) return true;
    progress->setValue(static_cast<int>(all ? done * 1000 / all : 1000));  // lets the dialog's events run
    return !progress->wasCanceled();
  });
}

void AnalysisWindow::onPreAnalysis() {
  const CandidateGrid& grid = candidateGrid();
  if (grid.empty()) return;
  // Two bytes a row: a library's grid has millions.
  RowJudgements judged;
  if (!judgeAllRows(judged)) return;  // cancelled, or nothing to judge with: the grid is untouched
  // The rows the teacher already answered judge the open rows of their forms, now
  // and at every answer to come.
  session_.startRejudging(tools_->nounJudge, judged);
  PreAnalysisOutcome outcome;
  double nounsAmongFalse = 0;  // how many of the false candidates may be nouns all the same
  LevelCounts levels;
  for (std::size_t r = 1; r <= judged.size(); ++r) {
    if (!judged.found(r)) continue;
    const JudgementLevel level = judged.level(r);
    levels.add(level);
    const std::optional<Proposal> proposal = proposalOf(judged, r);
    const Proposal* current = grid.proposal(r);
    if (current ? !proposal || !(*current == *proposal) : proposal.has_value())
      outcome.proposals.emplace_back(r, proposal);
    if (level == JudgementLevel::False && grid.analysis(r).empty()) {  // never what the user wrote
      outcome.falseRows.push_back(r);
      nounsAmongFalse += judged.probability(r);
    }
  }
  const QString question =
      QStringLiteral("%1 candidats ne semblent pas être des noms %2 (environ %3 pourraient pourtant en être). "
                     "Les supprimer ? Vous pourrez annuler la suppression (Ctrl+Z).")
          .arg(withThousands(outcome.falseRows.size()), caseInWords(kind()),
               withThousands(static_cast<std::size_t>(std::llround(nounsAmongFalse))));
  const std::size_t selected = selectedRow_ >= 1 ? static_cast<std::size_t>(selectedRow_) : 0;
  // The question is asked with the proposals showing in the grid.
  std::optional<BusyCursor> busy;  // while the false candidates go, once the user says so
  const bool deleted = session_.applyPreAnalysis(outcome, selected, [&] {
    if (!workspace_.prompts().askYesNo(this, kApplicationTitle, question)) return false;
    busy.emplace(this);
    return true;
  });
  busy.reset();
  statusBar()->showMessage(fromUtf8(levelSummary(levels, deleted)));
  if (grid.empty()) {
    showEmptyGrid();
    return;
  }
  finishLoad();
}

void AnalysisWindow::acceptSureProposals() {
  const std::size_t selected = selectedRow_ >= 1 ? static_cast<std::size_t>(selectedRow_) : 1;
  const std::size_t n = session_.acceptSureProposals(selected);
  if (n == 0) {
    workspace_.prompts().inform(this, QStringLiteral("Aucune proposition sûre n'attend d'être acceptée."));
    return;
  }
  selectRow(selected);
  workspace_.prompts().inform(this, n > 1 ? QStringLiteral("%1 propositions sûres acceptées.").arg(withThousands(n))
                                          : QStringLiteral("1 proposition sûre acceptée."));
}

void AnalysisWindow::onCheckAnalyses() {
  checkWalk_.reset();
  const CandidateGrid& grid = candidateGrid();
  if (grid.empty()) return;
  RowJudgements judged;
  if (!judgeAllRows(judged)) return;
  const std::size_t count = judged.size();
  const auto selected = std::min(static_cast<std::size_t>(std::max(selectedRow_, 1)), count);
  CheckWalk walk;
  walk.rows = count;
  // From the selected row to the end, then from the top back to it.
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t r = (selected - 1 + i) % count + 1;
    if (shownDoubtful(judged, r)) {
      if (trimBlanks(grid.analysis(r)).empty()) ++walk.doubtful;
      continue;  // a « douteux » candidate proposes nothing to disagree with
    }
    const std::string_view written = trimBlanks(grid.analysis(r));
    if (!judged.found(r) || written.empty()) continue;
    std::string label = proposesLabel(judged, r) ? judged.label(r, kind()) : std::string();
    if (written != label) walk.stops.push_back({r, std::move(label)});
  }
  checkWalk_ = std::move(walk);
  if (checkWalk_->stops.empty()) {
    stepCheckWalk(+1);  // straight to the summary
    return;
  }
  showCheckStop();
}

void AnalysisWindow::stepCheckWalk(int direction) {
  // No walk yet, or a grid that changed its rows since: a new walk, from here.
  if (!checkWalk_ || checkWalk_->rows != candidateGrid().candidateCount()) {
    onCheckAnalyses();
    return;
  }
  CheckWalk& walk = *checkWalk_;
  if (direction < 0) {
    if (walk.at > 0) --walk.at;
    showCheckStop();
    return;
  }
  if (!walk.stops.empty() && walk.at + 1 < walk.stops.size()) {
    ++walk.at;
    showCheckStop();
    return;
  }
  // Past the last stop: the summary, and the walk is over.
  const std::size_t disagreements = walk.stops.size();
  const std::size_t doubtful = walk.doubtful;
  checkWalk_.reset();
  statusBar()->clearMessage();
  QString text = disagreements == 0
                     ? QStringLiteral("Toutes les analyses concordent avec la pré-analyse.")
                     : QStringLiteral("Vérification terminée : %1 analyse%2 diffère%3 de la pré-analyse.")
                           .arg(withThousands(disagreements), disagreements > 1 ? QStringLiteral("s") : QString(),
                                disagreements > 1 ? QStringLiteral("nt") : QString());
  if (doubtful > 0)
    text += QStringLiteral(" %1 candidat%2 reste%3 douteux.")
                .arg(withThousands(doubtful), doubtful > 1 ? QStringLiteral("s") : QString(),
                     doubtful > 1 ? QStringLiteral("nt") : QString());
  workspace_.prompts().inform(this, text);
}

void AnalysisWindow::showCheckStop() {
  const CheckWalk& walk = *checkWalk_;
  const CheckStop& stop = walk.stops[walk.at];
  gridView_->moveSilently(static_cast<int>(stop.row), 2);
  showSelectedRow();
  const QString form = toQString(candidateGrid().form(stop.row));
  const QString what =
      stop.label.empty()
          ? QStringLiteral("Ligne %1 : « %2 » ne semble pas être un nom %3.")
                .arg(withThousands(stop.row), form, caseInWords(kind()))
          : QStringLiteral("Ligne %1 : « %2 » semble être %3.").arg(withThousands(stop.row), form, toQString(stop.label));
  statusBar()->showMessage(QStringLiteral("%1 / %2 — %3 (F3 : suivante, Maj+F3 : précédente)")
                               .arg(withThousands(walk.at + 1), withThousands(walk.stops.size()), what));
}

}  // namespace varnelio::ui
