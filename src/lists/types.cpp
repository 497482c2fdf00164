#include <kavro/lists/types.h>

#include "core/display_order.h"
#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using CustomerType = KAVROCustomerTypeEditListElement;
using JobType = KAVROJobTypeEditListElement;
using VendorType = KAVROVendorTypeEditListElement;

Table<TypeRow> TypeTable(const char* table, const char* key, const char* abm_id) {
  return {table, kTransactionTableCodes, {TreeColumns(key, abm_id), Text("name", &TypeRow::name)}};
}

const auto kCustomerTypes = TypeTable("abmc_customer_type", "customer_type_id", "customer_type_abm_id");
const auto kJobTypes = TypeTable("abmc_job_type", "job_type_id", "job_type_abm_id");
const auto kVendorTypes = TypeTable("abmc_vendor_type", "vendor_type_id", "vendor_type_abm_id");

const ListColumns<TypeEntry> kFlags = ListedFlags<TypeEntry>();
const ListColumns<TypeEntry> kNode{
    AsLong(modtimestamp_tms, &TypeEntry::SetModtimestampTms),
    AsText(name, &TypeEntry::SetName),
    AsLong(parent_id, &TypeEntry::SetParentId),
    AsShort(sublevel, &TypeEntry::SetSublevel),
    AsLong(timestamp_tms, &TypeEntry::SetTimestampTms),
};

const List<CustomerType> kCustomerTypeList{
    {.type = DBVelMarType::CustomerType, .table = abmc_customer_type, .order = customer_type_id},
    {AsLong(customer_type_id, &CustomerType::SetCustomerTypeId), kFlags, kNode},
    {.id = &CustomerType::GetCustomerTypeId},
};

const List<JobType> kJobTypeList{
    {.type = DBVelMarType::JobType, .table = abmc_job_type, .order = job_type_id},
    {kFlags, AsLong(job_type_id, &JobType::SetJobTypeId), kNode},
    {.id = &JobType::GetJobTypeId},
};

const List<VendorType> kVendorTypeList{
    {.type = DBVelMarType::VendorType, .table = abmc_vendor_type, .order = vendor_type_id},
    {kFlags, kNode, AsLong(vendor_type_id, &VendorType::SetVendorTypeId)},
    {.id = &VendorType::GetVendorTypeId},
};

}  // namespace

// Customer types

Status CustomerType::Load(long id, DMTransaction* trans) { return kCustomerTypes.Load(*this, row_, {id}, trans); }
Status CustomerType::Add(DMTransaction* trans) { return kCustomerTypes.Add(*this, row_, trans); }
Status CustomerType::Update(DMTransaction* trans) { return kCustomerTypes.Update(*this, row_, trans); }

Status CustomerType::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kCustomerTypes, tags, count, trans);
}

Status CustomerType::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kCustomerTypes, tags, trans);
}

const CustomerType* CustomerTypeEDIterator::GetNext() { return kCustomerTypeList.GetNext(*this, element_); }

void CustomerTypeEditList::Load(CustomerTypeEDIterator** out, DMTransaction* trans) {
  kCustomerTypeList.Load(out, trans).Ignore();
}

void CustomerTypeEditList::LoadElementsByModTime(CustomerTypeEDIterator** out, DMTransaction* trans) {
  kCustomerTypeList.LoadElementsByModTime(out, trans).Ignore();
}

// Job types

Status JobType::Load(long id, DMTransaction* trans) { return kJobTypes.Load(*this, row_, {id}, trans); }
Status JobType::Add(DMTransaction* trans) { return kJobTypes.Add(*this, row_, trans); }
Status JobType::Update(DMTransaction* trans) { return kJobTypes.Update(*this, row_, trans); }

Status JobType::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kJobTypes, tags, count, trans);
}

Status JobType::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kJobTypes, tags, trans);
}

const JobType* JobTypeEDIterator::GetNext() { return kJobTypeList.GetNext(*this, element_); }

void JobTypeEditList::Load(JobTypeEDIterator** out, DMTransaction* trans) { kJobTypeList.Load(out, trans).Ignore(); }

void JobTypeEditList::LoadElementsByModTime(JobTypeEDIterator** out, DMTransaction* trans) {
  kJobTypeList.LoadElementsByModTime(out, trans).Ignore();
}

// Vendor types

Status VendorType::Load(long id, DMTransaction* trans) { return kVendorTypes.Load(*this, row_, {id}, trans); }
Status VendorType::Add(DMTransaction* trans) { return kVendorTypes.Add(*this, row_, trans); }
Status VendorType::Update(DMTransaction* trans) { return kVendorTypes.Update(*this, row_, trans); }

Status VendorType::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kVendorTypes, tags, count, trans);
}

Status VendorType::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kVendorTypes, tags, trans);
}

const VendorType* VendorTypeEDIterator::GetNext() { return kVendorTypeList.GetNext(*this, element_); }

void VendorTypeEditList::Load(VendorTypeEDIterator** out, DMTransaction* trans) {
  kVendorTypeList.Load(out, trans).Ignore();
}

void VendorTypeEditList::LoadElementsByModTime(VendorTypeEDIterator** out, DMTransaction* trans) {
  kVendorTypeList.LoadElementsByModTime(out, trans).Ignore();
}
