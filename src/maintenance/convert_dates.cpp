#include <kavro/accounts/account.h>
#include <kavro/items/item.h>
#include <kavro/names/customer.h>
#include <kavro/names/other_name.h>
#include <kavro/names/vendor.h>

#include "core/operation.h"

using namespace kavro;

Status KAVROEditListElement::SpecialConvertDates(DBMgr::IDBFileMgr* file) {
  Status status = Operation([&] {
    KAVRO_TRY(KAVROAccountEditListElement::ConvertDate(file));
    KAVRO_TRY(KAVROItemEditListElement::ConvertDate(file));
    KAVRO_TRY(KAVROCustomerEditListElement::ConvertDate(file));
    KAVRO_TRY(KAVROOtherEditListElement::ConvertDate(file));
    return KAVROVendorEditListElement::ConvertDate(file);
  });
  if (status.Failed()) Util::LogFailure()("SpecialConvertDates failed with code=%ld.", status.GetStatusCode());
  return status;
}
