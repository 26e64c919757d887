// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a session tells the user when it cannot open, or opens with something to
// say: French, UTF-8, shown by a window in a message box and by the command line on
// its standard error.
#include <string>

#include "core/files/file_error.h"

namespace varnelio {

struct SessionMessage {
  enum class Tone { Plain, Warning };
  std::string text;    // what happened
  std::string path;    // the file concerned, on a line of its own; empty: none
  std::string reason;  // why, on a line after it (the system's words); empty: none
  Tone tone = Tone::Warning;

  // A failure to read or write a file: what failed, then the file and the reason.
  static SessionMessage fileFailure(std::string what, const FileError& error, bool withPath = true) {
    return {std::move(what), withPath ? error.path : std::string(), error.reason, Tone::Warning};
  }
  static SessionMessage plain(std::string text) { return {std::move(text), {}, {}, Tone::Plain}; }
  static SessionMessage warning(std::string text) { return {std::move(text), {}, {}, Tone::Warning}; }

  // The lines as one text, for a terminal: the text, the path, the reason.
  std::string lines() const {
    std::string all = text;
    if (!path.empty()) all += "\n" + path;
    if (!reason.empty()) all += "\n" + reason;
    return all;
  }
};

}  // namespace varnelio
