// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/document_manager.h"

#include <QDateTime>
#include <algorithm>

#include "ui/shell/recovery_writer.h"

namespace varnelio::ui {

// Owns one open analysis with everything kept beside it: the session, the writer of its recovery
// copy, the save its window registers, and whether the user gave up its changes.
struct DocumentManager::Document {
  std::unique_ptr<AnalysisSession> session;
  std::unique_ptr<RecoveryWriter> recovery;
  std::function<bool()> save;
  bool givenUp = false;

  // Members are destroyed in reverse order of declaration, so the writer goes before the session;
  // clearing the keeper first leaves the session no pointer to a writer already gone.
  ~Document() {
    // The writer stops keeping the copy before the session it copies goes.
    if (session) session->setRecoveryKeeper(nullptr);
  }
};

DocumentManager::DocumentManager(QObject* parent) : QObject(parent) {}

DocumentManager::~DocumentManager() = default;

// Wires the writer and the session to each other, then stores both; the raw pointer returned stays
// valid until close() erases the document.
DocumentManager::Opened DocumentManager::keep(OpenedSession opened, std::unique_ptr<RecoveryWriter> writer) {
  auto document = std::make_unique<Document>();
  document->session = std::move(opened.session);
  document->recovery = std::move(writer);
  AnalysisSession* session = document->session.get();
  RecoveryWriter* recovery = document->recovery.get();
  recovery->setSource(session->sentences());
  // The encoder captures the raw session pointer, which holds because the same Document owns both;
  // each copy is stamped with the current time in seconds.
  recovery->setEncoder([session] { return session->encodeRecoveryCopy(QDateTime::currentSecsSinceEpoch()); });
  session->setRecoveryKeeper(recovery);
  documents_.push_back(std::move(document));
  return {session, std::move(opened.notice)};
}

// A failure to open returns the session's message and keeps nothing, so no recovery writer is
// created for it.
std::variant<DocumentManager::Opened, SessionMessage> DocumentManager::open(const SessionSource& source) {
  OpenOutcome outcome = openSession(source);
  if (auto* problem = std::get_if<SessionMessage>(&outcome)) return std::move(*problem);
  return keep(std::move(std::get<OpenedSession>(outcome)), std::make_unique<RecoveryWriter>(recoveryDir_));
}

std::variant<DocumentManager::Opened, SessionMessage> DocumentManager::openRecovered(const RecoveryCopy& copy,
                                                                                   const QString& id,
                                                                                   std::unique_ptr<QLockFile> lock) {
  // The recovered analysis's source is the source file kept beside the copy under this id, and the
  // writer reuses that id and its lock instead of starting a new copy.
  const RecoveryWriter::Files files = RecoveryWriter::filesOf(recoveryDir_, id);
  OpenOutcome outcome = openSession(RecoveredAnalysis{copy, files.source.toStdString()});
  if (auto* problem = std::get_if<SessionMessage>(&outcome)) return std::move(*problem);
  return keep(std::move(std::get<OpenedSession>(outcome)),
              std::make_unique<RecoveryWriter>(recoveryDir_, id, std::move(lock)));
}

// Linear search by pointer; null for a session this manager does not hold.
DocumentManager::Document* DocumentManager::find(const AnalysisSession* session) const {
  for (const auto& d : documents_)
    if (d->session.get() == session) return d.get();
  return nullptr;
}

// An unknown session is ignored; erasing destroys the session and its writer, so pointers from
// earlier calls must not be used afterwards.
void DocumentManager::close(AnalysisSession* session) {
  const auto it = std::find_if(documents_.begin(), documents_.end(),
                               [session](const auto& d) { return d->session.get() == session; });
  if (it == documents_.end()) return;
  documents_.erase(it);
}

std::vector<AnalysisSession*> DocumentManager::sessions() const {
  std::vector<AnalysisSession*> all;
  for (const auto& d : documents_) all.push_back(d->session.get());
  return all;
}

std::vector<AnalysisSession*> DocumentManager::modifiedSessions() const {
  std::vector<AnalysisSession*> modified;
  for (const auto& d : documents_)
    if (d->session->modified()) modified.push_back(d->session.get());
  return modified;
}

RecoveryWriter* DocumentManager::recoveryWriter(const AnalysisSession* session) const {
  Document* d = find(session);
  return d ? d->recovery.get() : nullptr;
}

void DocumentManager::setSaver(const AnalysisSession* session, std::function<bool()> save) {
  if (Document* d = find(session)) d->save = std::move(save);
}

// Without a registered saver, a session with no file path is reported as not saved.
bool DocumentManager::saveAsItsWindowWould(const AnalysisSession* session) {
  Document* d = find(session);
  if (!d) return false;
  if (d->save) return d->save();
  return !d->session->analysisPath().empty() && !d->session->save();
}

// An unknown session is left untouched and never marked.
void DocumentManager::giveUp(AnalysisSession* session) {
  if (Document* d = find(session)) {
    session->discardChanges();
    d->givenUp = true;
  }
}

// False for sessions this manager does not hold.
bool DocumentManager::givenUp(const AnalysisSession* session) const {
  const Document* d = find(session);
  return d && d->givenUp;
}

}  // namespace varnelio::ui
