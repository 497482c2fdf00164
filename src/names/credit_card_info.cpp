#include <kavro/names/credit_card_info.h>

#include "core/table.h"

using namespace kavro;

namespace {

using Element = DMCustomerCreditCardInfo::IDBCustomerCreditCardInfo;
using Row = CreditCardRow;

const Table<Row> kCards{
    "abmc_customer_credit_card_info",
    kTransactionTableCodes,
    {
        Key("customer_credit_card_info_id", &Row::customer_credit_card_info_id).NullWhenZero(),
        Number("customer_id", &Row::customer_id).NullWhenZero(),
        Text("encrypt_credit_card_number", &Row::encrypt_credit_card_number),
        AbmId("customer_credit_card_info_abm_id", &Row::customer_credit_card_info_abm_id),
        Stamps(&Row::db_modified_tms),
        Number("company_id", &Row::company_id),
        Number("credit_card_consent_bool", &Row::credit_card_consent),
        Number("credit_card_consent_source", &Row::credit_card_consent_source),
    },
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kCards.Load(row_, {id}, trans); }
Status Element::Update(DMTransaction* trans) { return kCards.Update(row_, trans); }
Status Element::Add(DMTransaction* trans) { return kCards.Add(row_, trans); }
Status Element::Delete(long id, DMTransaction* trans) { return kCards.Delete({id}, trans); }
