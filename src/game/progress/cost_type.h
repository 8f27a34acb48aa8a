#pragma once
// The reason attached to every change of cash: income codes 1xxxx and 60009, spending 2xxxx.
namespace game {

enum class CostType : int {
  None = 0,  // developer panel
  CT_VIDIO = 10001,
  CT_TAX = 10002,
  CT_CAPTURESHIELF = 10003,
  CT_INVESTIGATION = 10004,
  CT_CASHIER = 10005,
  CT_OFFAward = 10006,
  CT_NEWSCENE = 10007,
  CT_SUNBATH = 10008,
  CT_STAGE = 10009,
  CT_BigStomach = 10010,
  CT_UNLOCKNPC = 20001,
  CT_LEVELUPNPC = 20002,
  CT_UNLOCKBUILDING = 20003,
  CT_LEVELUPBUILDING = 20004,
  CT_CLOTH = 20005,
  CT_BUYMEAT = 20006,
  CT_TARDE = 20007,
  CT_FireWork = 60009,
};

// Pads and the trade pad report their own spending, and register income is too frequent to
// report, so these changes send no cash-change analytics.
constexpr bool ReportsCashChange(CostType type) {
  switch (type) {
    case CostType::CT_UNLOCKNPC:
    case CostType::CT_LEVELUPNPC:
    case CostType::CT_UNLOCKBUILDING:
    case CostType::CT_LEVELUPBUILDING:
    case CostType::CT_TARDE:
    case CostType::CT_CASHIER:
      return false;
    default:
      return true;
  }
}

}  // namespace game
