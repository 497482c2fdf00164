#include <kavro/maintenance/name_contacts.h>

#include <string>

#include "core/statement.h"

using namespace kavro;

namespace {

constexpr StatementCodes kCleanUpCodes = VelmarStatement(kExpireFailed);

std::string DeletedNames() {
  return "(SELECT customer_id FROM abmc_customer_user WHERE is_deleted_bool = 1"
         " UNION ALL SELECT vendor_id FROM abmc_vendor_user WHERE is_deleted_bool = 1)";
}

std::string StrayContactsInfo() { return "FROM abmc_contacts_info WHERE name_id IN " + DeletedNames(); }

std::string StrayFieldInfo() {
  return "FROM lm_field_info WHERE contact_id IN"
         " (SELECT contacts_abm_id FROM abmc_contacts WHERE entity_id = 1 AND alternate_id IN " +
         DeletedNames() + ")";
}

}  // namespace

Status KAVRODupedNameIDDetector::DetectDupedNameIDs() {
  return Loading(Check::kUsable, nullptr, [](DMTransaction* held) {
    short found = 0;
    const Status status =
        Execute(held, TransactionStatement(kLoadFailed),
                "SELECT 1 FROM abmc_contacts WHERE expired_date IS NULL GROUP BY name_id HAVING COUNT(name_id) > 1", {},
                {found});
    return found ? Status::GetFailed() : status;
  });
}

Status KAVROCleanUpVelMarElements::RebuildNameContacts(DMTransaction* trans) {
  return Operation([&] {
    KAVRO_TRY(Execute(trans, kCleanUpCodes, "DELETE " + StrayContactsInfo()));
    return Execute(trans, kCleanUpCodes, "DELETE " + StrayFieldInfo());
  });
}

Status KAVROCleanUpVelMarElements::VerifyNameContacts(DMTransaction* trans, long* count) {
  return Loading([&] {
    if (!count) return Status::GetNullPtrArg();
    *count = 0;
    KAVRO_TRY(Execute(trans, kCleanUpCodes, "SELECT count(*) " + StrayContactsInfo(), {}, {*count}));
    if (*count != 0) return Status();
    return Execute(trans, kCleanUpCodes, "SELECT count(contact_id) " + StrayFieldInfo(), {}, {*count});
  });
}
