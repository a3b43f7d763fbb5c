// blxcli's job verbs: the answers a user would give to the questions and
// selection dialogs of a download or upload, given before the command runs.
//
//   answer ok|cancel|yes|no                 the next question's answer
//   choose kesto POSITION                   the upload's module (0: Cancel)
//   choose kesto-set POS:TYPE[,POS:TYPE...] the download's ticked positions
//                                           and the module type of each
//   choose rack-slot RACK SLOT              the upload's rack and slot
//   choose rack-slots RACK SLOT[,SLOT...]   the download's rack and slots
#pragma once

#include <string>

namespace blx {

class RecordingNotifier;
class RecordingDialogs;

// Queues one answer. Throws std::runtime_error for a text that names no
// answer or a position, rack or slot outside its dialog's list.
void QueueAnswer(RecordingNotifier& notifier, const std::string& answer);
void QueueChoice(RecordingDialogs& dialogs, const std::string& kind, const std::string& first,
                 const std::string& second);

// How many words follow "choose KIND": 1 or 2; -1 for an unknown kind.
int ChoiceWordCount(const std::string& kind);

}  // namespace blx
