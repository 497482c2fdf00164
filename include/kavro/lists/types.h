// Customer types, job types and vendor types: three trees of names that differ only in what they are called.
#pragma once

#include <kavro/core/display_index.h>
#include <kavro/core/entry.h>

namespace kavro {

struct TypeRow : TreeRow {
  char name[32];
};

class KAVRO_API TypeEntry : public TreeEntry<TypeRow> {
 public:
  KAVRO_TEXT(Name, row_.name)
};

}  // namespace kavro

class KAVRO_API KAVROCustomerTypeEditListElement : public kavro::TypeEntry {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, CustomerTypeId, row_.id)
  KAVRO_READ_ONLY_TEXT(CustomerTypeAbmId, row_.abm_id)
};

class KAVRO_API CustomerTypeEDIterator : public kavro::ElementIterator<KAVROCustomerTypeEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROCustomerTypeEditListElement* GetNext();
};

/// The customer types, by id.
class KAVRO_API CustomerTypeEditList : public EditList {
 public:
  void Load(CustomerTypeEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(CustomerTypeEDIterator** out, DBMgr::DMTransaction* trans);
};

class KAVRO_API KAVROJobTypeEditListElement : public kavro::TypeEntry {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, JobTypeId, row_.id)
  KAVRO_READ_ONLY_TEXT(JobTypeAbmId, row_.abm_id)
};

class KAVRO_API JobTypeEDIterator : public kavro::ElementIterator<KAVROJobTypeEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROJobTypeEditListElement* GetNext();
};

/// The job types, by id.
class KAVRO_API JobTypeEditList : public EditList {
 public:
  void Load(JobTypeEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(JobTypeEDIterator** out, DBMgr::DMTransaction* trans);
};

class KAVRO_API KAVROVendorTypeEditListElement : public kavro::TypeEntry {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, VendorTypeId, row_.id)
  KAVRO_READ_ONLY_TEXT(VendorTypeAbmId, row_.abm_id)
};

class KAVRO_API VendorTypeEDIterator : public kavro::ElementIterator<KAVROVendorTypeEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROVendorTypeEditListElement* GetNext();
};

/// The vendor types, by id.
class KAVRO_API VendorTypeEditList : public EditList {
 public:
  void Load(VendorTypeEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(VendorTypeEDIterator** out, DBMgr::DMTransaction* trans);
};
