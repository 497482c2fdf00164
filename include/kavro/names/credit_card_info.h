#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/status_codes.h>

namespace kavro {

struct CreditCardRow {
  long customer_credit_card_info_id;
  long customer_id;
  char encrypt_credit_card_number[513];
  char customer_credit_card_info_abm_id[17];
  char db_modified_tms[19];
  long company_id;
  short credit_card_consent;
  short credit_card_consent_source;
};

}  // namespace kavro

namespace DMCustomerCreditCardInfo {

/// A customer's stored credit card. The caller chooses the id, and enciphers the number: it is stored as it is given.
class KAVRO_API IDBCustomerCreditCardInfo : public DMDatabase {
 public:
  virtual Util::Status Load(long id, DBMgr::DMTransaction* trans);
  virtual Util::Status Update(DBMgr::DMTransaction* trans);
  virtual Util::Status Add(DBMgr::DMTransaction* trans);
  static Util::Status Delete(long id, DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, CustomerCreditCardInfoId, row_.customer_credit_card_info_id)
  KAVRO_NUMBER(long, CustomerId, row_.customer_id)
  KAVRO_TEXT(EncryptCreditCardNumber, row_.encrypt_credit_card_number)
  KAVRO_READ_ONLY_TEXT(CustomerCreditCardInfoAbmId, row_.customer_credit_card_info_abm_id)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_NUMBER(short, CreditCardConsent, row_.credit_card_consent)
  KAVRO_NUMBER(short, CreditCardConsentSource, row_.credit_card_consent_source)

 private:
  kavro::CreditCardRow row_{};
};

}  // namespace DMCustomerCreditCardInfo
