#include <kavro/names/credit_card_info.h>

#include "support/conformance.h"

namespace {

using CreditCardTest = CompanyFileTest;
using Record = DMCustomerCreditCardInfo::IDBCustomerCreditCardInfo;

TEST_F(CreditCardTest, Record) {
  conformance::Subject<Record>("abmc_customer_credit_card_info", conformance::kTransactionTable,
                               {
                                   FIELD(CustomerCreditCardInfoId, "customer_credit_card_info_id").Key(),
                                   FIELD(CustomerId, "customer_id").NullWhenZero(),
                                   FIELD(EncryptCreditCardNumber, "encrypt_credit_card_number").Width(512),
                                   FIELD(CustomerCreditCardInfoAbmId, "customer_credit_card_info_abm_id"),
                                   FIELD(DbModifiedTms, "db_modified_tms"),
                                   FIELD(CompanyId, "company_id"),
                                   FIELD(CreditCardConsent, "credit_card_consent_bool"),
                                   FIELD(CreditCardConsentSource, "credit_card_consent_source"),
                               })
      .Check(*this);
}

TEST_F(CreditCardTest, DeleteAndIdZero) {
  Record card;
  ASSERT_OK(card.Add(trans));
  EXPECT_CODE(6042, card.Update(trans));
  card.SetCustomerCreditCardInfoId(4);
  ASSERT_OK(card.Add(trans));
  FailOn("DELETE", "abmc_customer_credit_card_info");
  EXPECT_CODE(-6034, Record::Delete(4, trans));
  Heal();
  EXPECT_CODE(kNullPtrArg, Record::Delete(4, nullptr));
  EXPECT_OK(Record::Delete(4, trans));
  EXPECT_CODE(6042, Record::Delete(4, trans));
  EXPECT_EQ(Sql("SELECT customer_credit_card_info_id FROM abmc_customer_credit_card_info"), "NULL");
}

}  // namespace
