/*
 * Sets up the frame and starts the amount at its maximum.
 */
#include "panels/chgmoney.h"

namespace kv2ed {

MoneyDialog::MoneyDialog() : Panel({68, 186, 400, 170}, Icon::Money, ChgMoneyCaps()[Text::Title], HelpTopic::Money) {
  NewMoney.SetData(kMostMoney);
}

}  // namespace kv2ed
