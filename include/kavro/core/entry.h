// What the entries of the small lists have in common. Each record's own header adds the rest.
#pragma once

#include <kavro/core/edit_list.h>
#include <kavro/core/element.h>

namespace kavro {

struct EntryRow {
  long id;
  char abm_id[17];
  char db_modified_tms[19];
  long timestamp_tms;
  long modtimestamp_tms;
  long company_id;
};

struct FlaggedRow : EntryRow {
  short is_hidden;
  short is_deleted;
  short is_delete_pending;
};

struct TreeRow : FlaggedRow {
  long parent_id;
  short sublevel;
};

/// An entry of a small list. The caller chooses its id: 0 is stored as NULL, and no Load or Update finds that row.
/// Numbers are stored as they are given. An amount reads back with five decimals and a date as 'yyyy/mm/dd'; one that
/// does not convert fails the write.
///
/// Unless its iterator says otherwise, an element from a list lacks the abm id, DbModifiedTms and the company id.
template <class Row>
class KAVRO_API Entry : public KAVROEditListElement {
 public:
  void Clear() override { this->ClearRow(row_); }

  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 protected:
  Row row_{};
};

/// An entry that is flagged and never deleted. Its list delivers it whatever the flags say.
template <class Row>
class KAVRO_API FlaggedEntry : public Entry<Row> {
 public:
  KAVRO_NUMBER(short, IsHidden, this->row_.is_hidden)
  KAVRO_NUMBER(short, IsDeleted, this->row_.is_deleted)
  KAVRO_NUMBER(short, IsDeletePending, this->row_.is_delete_pending)
};

/// A node of a tree. Nothing checks that its parent exists or that the sublevel fits.
template <class Row>
class KAVRO_API TreeEntry : public FlaggedEntry<Row> {
 public:
  KAVRO_NUMBER(long, ParentId, this->row_.parent_id)
  KAVRO_NUMBER(short, Sublevel, this->row_.sublevel)
};

}  // namespace kavro
