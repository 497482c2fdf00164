#include <kavro/core/element.h>

#include "core/operation.h"

using namespace kavro;

Status KAVROEditListElement::SpecialConvertDates(DBMgr::IDBFileMgr* file) {
  return Operation([&] {
    if (!file) return Status::GetNullPtrArg();
    KAVRO_TRY(file->ConvertDates("abmc_account_user", "abmc_account_internal", "account_id"));
    KAVRO_TRY(file->ConvertDates("abmc_item_user", "abmc_item_internal", "item_id"));
    KAVRO_TRY(file->ConvertDates("abmc_customer_user", "abmc_customer_internal", "customer_id"));
    KAVRO_TRY(file->ConvertDates("abmc_other_user", "abmc_other_internal", "other_id"));
    return file->ConvertDates("abmc_vendor_user", "abmc_vendor_internal", "vendor_id");
  });
}
