#pragma once

namespace DBMgr {

/// Makes DMDatabase::GetNextAbmId go on from a new random place.
void ReseedAbmIds();

}  // namespace DBMgr
