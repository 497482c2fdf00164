#pragma once

#include <kavro/core/edit_list.h>
#include <kavro/core/element.h>
#include <kavro/platform/tstring.h>

namespace kavro {

struct ExchangeRateRow {
  long exchange_rate_history_id;
  long currency_id;
  char as_of_date[11];
  float exchange_rate;
  short is_auto_rate;
  char name[32];
  short is_hidden;
  short is_deleted;
  short is_delete_pending;
  char db_modified_tms[19];
  long timestamp_tms;
  long modtimestamp_tms;
  char exchange_rate_history_abm_id[17];
  long company_id;
};

}  // namespace kavro

/// The rate of one currency as of a date. The caller chooses the id.
class KAVRO_API KAVROExchangeRateHistoryEditListElement : public KAVROEditListElement {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;
  void Clear() override { row_ = {}; }

  KAVRO_NUMBER(long, ExchangeRateHistoryId, row_.exchange_rate_history_id)
  KAVRO_NUMBER(long, CurrencyId, row_.currency_id)
  KAVRO_TEXT(AsOfDate, row_.as_of_date)
  KAVRO_NUMBER(float, ExchangeRate, row_.exchange_rate)
  KAVRO_NUMBER(short, IsAutoRate, row_.is_auto_rate)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(short, IsHidden, row_.is_hidden)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted)
  KAVRO_NUMBER(short, IsDeletePending, row_.is_delete_pending)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_READ_ONLY_TEXT(ExchangeRateHistoryAbmId, row_.exchange_rate_history_abm_id)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 private:
  kavro::ExchangeRateRow row_{};
};

/// Its elements lack the abm id and the modification stamp. A name that does not fit comes empty.
class KAVRO_API ExchangeRateHistoryEDIterator : public kavro::ElementIterator<KAVROExchangeRateHistoryEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROExchangeRateHistoryEditListElement* GetNext();
};

/// The rates of all currencies, by id.
class KAVRO_API ExchangeRateHistoryEditList : public EditList {
 public:
  void Load(ExchangeRateHistoryEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(ExchangeRateHistoryEDIterator** out, DBMgr::DMTransaction* trans);

  /// The currency's rates that are not deleted and are dated on or before the date: the latest first, and the higher
  /// id first within a day. The id is decimal text. Fails as a load does, and leaves the load stamp alone.
  void QueryLatestExchangeRateByCurrencyAndDate(ExchangeRateHistoryEDIterator** out, const Util::TString& currency_id,
                                                const Util::TString& as_of_date, DBMgr::DMTransaction* trans);
};
