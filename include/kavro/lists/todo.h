#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct TodoRow : FlaggedRow {
  short is_done;
  char remind_date[19];
  char todo_text[4096];
  long alternate_id;
  long name_id;
  char contact_info[4096];
  long todo_status_id;
  long todo_priority_id;
  long todo_type_id;
  long entity_type_id;
  char rich_desc[3000];
};

}  // namespace kavro

/// A reminder. Its remind date is 'yyyymmddhhnnss.sss' or empty; one that is not in the calendar fails the write.
class KAVRO_API KAVROTodoEditListElement : public kavro::FlaggedEntry<kavro::TodoRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, TodoId, row_.id)
  KAVRO_READ_ONLY_TEXT(TodoAbmId, row_.abm_id)
  KAVRO_NUMBER(short, IsDone, row_.is_done)
  KAVRO_TEXT(RemindDate, row_.remind_date)
  KAVRO_TEXT(TodoText, row_.todo_text)
  KAVRO_NUMBER(long, AlternateId, row_.alternate_id)
  KAVRO_NUMBER(long, NameId, row_.name_id)
  KAVRO_TEXT(ContactInfo, row_.contact_info)
  KAVRO_NUMBER(long, TodoStatusId, row_.todo_status_id)
  KAVRO_NUMBER(long, TodoPriorityId, row_.todo_priority_id)
  KAVRO_NUMBER(long, TodoTypeId, row_.todo_type_id)
  KAVRO_NUMBER(long, EntityTypeId, row_.entity_type_id)
  KAVRO_TEXT(RichDesc, row_.rich_desc)
};

/// Its elements also lack the name id, the contact info, the status id and the rich description.
class KAVRO_API TodoEDIterator : public kavro::ElementIterator<KAVROTodoEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROTodoEditListElement* GetNext();
};

/// The to-dos, by id.
class KAVRO_API TodoEditList : public EditList {
 public:
  void Load(TodoEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(TodoEDIterator** out, DBMgr::DMTransaction* trans);
};
