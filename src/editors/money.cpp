/*
 * Shows the present capital with dots between the thousands and, on storing, puts the newly
 * entered amount into the image.
 */
#include <string>

#include "editors/commands.h"
#include "model/image.h"
#include "panels/chgmoney.h"
#include "services/filehand.h"
#include "services/frame.h"

namespace kv2ed {
namespace {

std::string WithThousands(int amount) {
  std::string text = std::to_string(amount);
  const int firstDigit = amount < 0 ? 1 : 0;
  // Working from the right keeps the remaining positions valid. For -123456 the loop stops at 1,
  // so no dot follows the minus sign.
  for (auto at = std::ssize(text) - 3; at > firstDigit; at -= 3) text.insert(at, 1, '.');
  return text;
}

void GotMoney(MoneyDialog& dialog) {
  ImageEdit image;
  image.PutNumber(kCapital, dialog.NewMoney.GetData());
  image.WriteBack();
}

}  // namespace

void ChgMoney() {
  const BusyLock lock;
  if (!lock) return;

  MoneyDialog dialog;
  dialog.OldMoney.SetCaption(WithThousands(ReadNumber(kCapital)));
  RunEditor(dialog, {.focus = &dialog.ButtonOK, .store = [&] { GotMoney(dialog); }});
}

}  // namespace kv2ed
