/*
 * Sets up the result window and lets its OK button drop it.
 */
#include "editors/resmrslt.h"

#include "services/filehand.h"

namespace kv2ed {

ResManResult::ResManResult() : Panel({4, 27, 456, 272}, Icon::Program, "", HelpTopic::ManagerResult) {
  ButtonOK.Activate = [this] { DropBox(ButtonOK); };
}

}  // namespace kv2ed
