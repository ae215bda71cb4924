/*
 * Keeps the open boxes in a list, which builds each in place because InfoClass cannot be copied,
 * and removes the newest first.
 */
#include "services/infotext.h"

#include <list>
#include <utility>

#include "services/appsys.h"
#include "services/infoclas.h"

namespace kv2ed {
namespace {

std::list<InfoClass> boxes;

}  // namespace

void DrawTextInfo(std::string text, std::string_view addText) {
  boxes.emplace_back(RootWindow(), std::move(text), addText);
}

void KillTextInfo() {
  if (!boxes.empty()) boxes.pop_back();
}

}  // namespace kv2ed
