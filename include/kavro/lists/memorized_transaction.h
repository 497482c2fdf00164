#pragma once

#include <kavro/core/display_index.h>
#include <kavro/core/entry.h>

namespace kavro {

struct MemorizedTransactionRow : TreeRow {
  char name[32];
  long master_record_id;
  long source_account_id;
  short trans_type;
  char amount_amt[22];
  short frequency_type;
  char next_date[11];
  char subsequent_date[11];
  char original_day[2];
  char subsequent_original_day[2];
  short is_group;
  short enter_type;
  short num_left;
  short days_in_advance;
  long currency_id;
};

}  // namespace kavro

/// A transaction saved to be entered again, with its repeat settings, or a group of them. The caller works out the
/// dates. A currency id that names no currency fails a write with -6037.
class KAVRO_API KAVROMemorizedTransactionsEditListElement : public kavro::TreeEntry<kavro::MemorizedTransactionRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, MemorizedTransactionsId, row_.id)
  KAVRO_READ_ONLY_TEXT(MemorizedTransactionsAbmId, row_.abm_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(long, MasterRecordId, row_.master_record_id)
  KAVRO_NUMBER(long, SourceAccountId, row_.source_account_id)
  KAVRO_NUMBER(short, TransType, row_.trans_type)
  KAVRO_TEXT(AmountAmt, row_.amount_amt)
  KAVRO_NUMBER(short, FrequencyType, row_.frequency_type)
  KAVRO_TEXT(NextDate, row_.next_date)
  KAVRO_TEXT(SubsequentDate, row_.subsequent_date)
  KAVRO_TEXT(OriginalDay, row_.original_day)
  KAVRO_TEXT(SubsequentOriginalDay, row_.subsequent_original_day)
  KAVRO_NUMBER(short, IsGroup, row_.is_group)
  KAVRO_NUMBER(short, EnterType, row_.enter_type)
  KAVRO_NUMBER(short, NumLeft, row_.num_left)
  KAVRO_NUMBER(short, DaysInAdvance, row_.days_in_advance)
  KAVRO_NUMBER(long, CurrencyId, row_.currency_id)
};

class KAVRO_API MemorizedTransactionEDIterator
    : public kavro::ElementIterator<KAVROMemorizedTransactionsEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROMemorizedTransactionsEditListElement* GetNext();
};

/// The memorized transactions and their groups, by id.
class KAVRO_API MemorizedTransactionEditList : public EditList {
 public:
  void Load(MemorizedTransactionEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(MemorizedTransactionEDIterator** out, DBMgr::DMTransaction* trans);
};
