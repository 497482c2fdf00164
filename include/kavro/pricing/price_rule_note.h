/*
 * Keeps one note in memory and moves it to and from the database. Load, Update and Delete are
 * passed the id of their row, while Add has only the element to go by.
 */
#pragma once

#include <kavro/pricing/common.h>

namespace kavro {

struct PriceRuleNoteRow : PricingRow {
  long price_rule_note_id;
  char note[4000];
};

}  // namespace kavro

/// A free text. Nothing ties it to a rule: the application keeps its id.
class KAVRO_API KAVROPriceRuleNoteEditListElement : public DMDatabase {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans);
  Util::Status Add(DBMgr::DMTransaction* trans, DBReturnAutoPK read_back);
  Util::Status Update(long id, DBMgr::DMTransaction* trans);
  Util::Status Delete(long id, DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, PriceRuleNoteId, row_.price_rule_note_id)
  KAVRO_TEXT(Note, row_.note)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 private:
  // Zeroed, so a fresh element has id 0, and Add then leaves the choice of id to the database.
  kavro::PriceRuleNoteRow row_{};
};
