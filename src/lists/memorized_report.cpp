#include <kavro/lists/memorized_report.h>

#include "core/display_order.h"
#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROMemorizedReportsEditListElement;
using Row = MemorizedReportRow;

const Table<Row> kReports{
    "abmc_memorized_reports",
    kTransactionTableCodes,
    {
        TreeColumns("memorized_reports_id", "memorized_reports_abm_id"),
        Text("name", &Row::name),
        Number("memorized_report_data_id", &Row::memorized_report_data_id).NullWhenZero(),
        Number("size", &Row::size),
        Number("is_group_bool", &Row::is_group),
    },
};

const List<Element> kReportList{
    {.type = DBVelMarType::MemRpt, .table = abmc_memorized_reports, .order = memorized_reports_id},
    {
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsByte(is_group_bool, &Element::SetIsGroup),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsLong(memorized_report_data_id, &Element::SetMemorizedReportDataId),
        AsLong(memorized_reports_id, &Element::SetMemorizedReportsId),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(name, &Element::SetName),
        AsLong(parent_id, &Element::SetParentId),
        AsShort(size, &Element::SetSize),
        AsShort(sublevel, &Element::SetSublevel),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
    },
    {.id = &Element::GetMemorizedReportsId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kReports.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kReports.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kReports.Update(*this, row_, trans); }

Status Element::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kReports, tags, count, trans);
}

Status Element::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kReports, tags, trans);
}

const Element* MemRptEDIterator::GetNext() { return kReportList.GetNext(*this, element_); }

void MemRptEditList::Load(MemRptEDIterator** out, DMTransaction* trans) { kReportList.Load(out, trans).Ignore(); }

void MemRptEditList::LoadElementsByModTime(MemRptEDIterator** out, DMTransaction* trans) {
  kReportList.LoadElementsByModTime(out, trans).Ignore();
}
