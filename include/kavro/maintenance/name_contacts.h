// Checks and repairs of the contact data of names.
#pragma once

#include <kavro/platform/core_data.h>

/// Looks for names with more than one current contact, in the open company file.
class KAVRO_API KAVRODupedNameIDDetector : public DMDatabase {
 public:
  /// 6042, which is no failure, when there is none; GetFailed for one such name, and -6033 for several.
  Util::Status DetectDupedNameIDs();
};

/// The contact-info values and field-info rows that customers and vendors marked as deleted have left behind.
class KAVRO_API KAVROCleanUpVelMarElements : public DMDatabase {
 public:
  /// Deletes them; 6042, which is no failure, when there was no field-info row to delete.
  Util::Status RebuildNameContacts(DBMgr::DMTransaction* trans);
  /// Counts the contact-info values or, when there are none, the field-info rows. On failure the count is 0.
  Util::Status VerifyNameContacts(DBMgr::DMTransaction* trans, long* count);
};
