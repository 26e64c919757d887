// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open analyses of the program, as a document manager keeps the documents of
// an editor: it opens each session (session_opening.h) and owns it with the
// recovery copy of its unsaved changes, until the window that shows it closes. It
// answers what the program needs to know of them all at once: which differ from
// their files when the program quits, and how each is saved then.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/document/session_opening.h"

namespace varnelio::ui {

class RecoveryWriter;

class DocumentManager final : public QObject {
  Q_OBJECT
 public:
  explicit DocumentManager(QObject* parent = nullptr);
  ~DocumentManager() override;

  // Where the recovery copies are kept; empty: none is kept.
  void setRecoveryDir(QString dir) { recoveryDir_ = std::move(dir); }
  const QString& recoveryDir() const { return recoveryDir_; }

  struct Opened {
    AnalysisSession* session = nullptr;
    std::optional<SessionMessage> notice;  // to tell once it shows
  };
  // Opens a session from the source and keeps it, with a new recovery copy of its own.
  std::variant<Opened, SessionMessage> open(const SessionSource& source);
  // A recovery copy of the recovery folder shown again: its files are taken over
  // with their lock, and keep the session's changes from now on.
  std::variant<Opened, SessionMessage> openRecovered(const RecoveryCopy& copy, const QString& id,
                                                     std::unique_ptr<QLockFile> lock);
  // The session is no longer shown, and goes. Its recovery copy stays unless it was
  // discarded (saved, unchanged or given up): a program ended without its windows'
  // closing steps leaves the copy to be offered at the next start.
  void close(AnalysisSession* session);

  std::vector<AnalysisSession*> sessions() const;
  // Those that differ from their files.
  std::vector<AnalysisSession*> modifiedSessions() const;
  RecoveryWriter* recoveryWriter(const AnalysisSession* session) const;

  // How a session is saved when the program quits with it modified: its window's
  // save, which asks for a file when it has none. Returns true once it is saved.
  void setSaver(const AnalysisSession* session, std::function<bool()> save);
  bool saveAsItsWindowWould(const AnalysisSession* session);
  // The user gave up the session's changes as the program quits: its recovery copy
  // goes, and its window closes without asking again.
  void giveUp(AnalysisSession* session);
  bool givenUp(const AnalysisSession* session) const;

 private:
  struct Document;
  Opened keep(OpenedSession opened, std::unique_ptr<RecoveryWriter> writer);
  Document* find(const AnalysisSession* session) const;

  QString recoveryDir_;
  std::vector<std::unique_ptr<Document>> documents_;
};

}  // namespace varnelio::ui
