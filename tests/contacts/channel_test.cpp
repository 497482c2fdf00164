/*
 * Runs the channel record through the shared conformance check, with its table of fields and
 * columns, and then pins down how a channel id of zero is stored, found, updated and deleted.
 */
#include <kavro/contacts/channel.h>

#include "support/conformance.h"

namespace {

using ChannelTest = CompanyFileTest;
using Record = IDBContactsChannel;

TEST_F(ChannelTest, Record) {
  conformance::Subject<Record>("abmc_contacts_channel", conformance::kTransactionTable,
                               {
                                   FIELD(ChannelCategoryId, "channel_category_id").Key(),
                                   FIELD(ChannelCategoryName, "channel_category_name").Width(41),
                                   FIELD(IsDefault, "is_default").Blank("0", "NULL"),
                                   FIELD(IsDeleted, "is_deleted_bool").Blank("0", "NULL"),
                                   FIELD(CompanyId, "company_id").Blank("0", "NULL"),
                               })
      .Updating([](Record& r, conformance::Transaction t) { return r.Update(r.GetChannelCategoryId(), t); })
      .Check(*this);
}

TEST_F(ChannelTest, IdZeroIsWrittenAsNullAndLookedUpAsZero) {
  Record channel;
  ASSERT_OK(channel.Add(trans));
  // Add has stored its id 0 as NULL, so a row that really holds 0 has to come from plain SQL. Load
  // and Delete find that second row, while Update answers 6042 for the same id. The NULL left at
  // the end is the row from Add.
  Sql("INSERT INTO abmc_contacts_channel (channel_category_id, db_modified_tms) VALUES (0, '20200229120000.000')");
  EXPECT_OK(channel.Load(0, trans));
  EXPECT_EQ(TEXT(channel, DbModifiedTms), "20200229120000.000");
  EXPECT_CODE(6042, channel.Update(0, trans));
  EXPECT_OK(Record::Delete(0, trans));
  EXPECT_EQ(Sql("SELECT channel_category_id FROM abmc_contacts_channel"), "NULL");
  Hide("abmc_contacts_channel");
  EXPECT_CODE(-6034, Record::Delete(1, trans));
}

}  // namespace
