#include <kavro/items/unit_default.h>

#include "core/table.h"

using namespace kavro;

namespace {

using Element = DMUnitDefault::IDBUnitDefault;
using Row = UnitDefaultRow;

const Table<Row> kUnitDefaults{
    "abmc_unit_default",
    kTransactionTableCodes,
    {
        Key("unit_set_id", &Row::unit_set_id),
        Key("unit_area", &Row::unit_area),
        Number("default_unit_id", &Row::default_unit_id).NullWhenZero(),
        AbmId("unit_default_abm_id", &Row::unit_default_abm_id),
        Stamps(&Row::db_modified_tms),
        Number("company_id", &Row::company_id),
    },
};

}  // namespace

Status Element::Load(long unit_set_id, long unit_area, DMTransaction* trans) {
  return kUnitDefaults.Load(row_, {unit_set_id, unit_area}, trans);
}

Status Element::Update(DMTransaction* trans) { return kUnitDefaults.Update(row_, trans); }
Status Element::Add(DMTransaction* trans) { return kUnitDefaults.Add(row_, trans); }

Status Element::Delete(long unit_set_id, long unit_area, DMTransaction* trans) {
  return kUnitDefaults.Delete({unit_set_id, unit_area}, trans);
}
