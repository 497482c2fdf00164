/*
 * Times class records against hand-written statements: adding, loading, updating and listing them,
 * and reading and writing their display order. A second case times copies of listed elements, and
 * setters on such copies. In the first case one record is reused from step to step, so the updates
 * write what the loads before them left in it. The setters of the second case come from SetSome,
 * which CompareCopies calls with rising ids.
 */
#include <kavro/lists/class.h>

#include "bench.h"

BENCH_CASE(classes) {
  constexpr long kCount = 50'000;
  DBMgr::DMTransaction* trans = bench.trans();
  KAVROClassEditListElement entry;
  const auto add = [&](long id) {
    entry.SetClassId(id);
    entry.SetName("Wholesale and export");
    Must(entry.Add(trans));
  };
  bench.Prepare(1, 1, add);
  bench.Mirror();
  PlainTable classes(bench.plain(), "abmc_class", {"class_id"}, {"class_abm_id"});
  bench.Compare("Add", 1.5, 2, kCount, add, [&](long id) { classes.Insert({id, PlainAbmId(id)}); });

  bench.Mirror();
  bench.Compare(
      "Load", 1.5, 1, kCount, [&](long id) { Must(entry.Load(id, trans)); }, [&](long id) { classes.Select({id}); });
  // With no level open a load is a unit of its own, which takes no lock.
  const auto load_in_a_level = [&](long id) {
    Must(trans->BeginTransaction() == 0);
    Must(entry.Load(id, trans));
    Must(trans->Commit() == 0);
  };
  // Both sides are KAVRO's here: the ratio sets a load by itself against the same load wrapped in
  // BeginTransaction and Commit.
  bench.CompareUnits(
      "Load with no level open, against a level each", 1.3, 1, kCount, [&](long id) { Must(entry.Load(id, trans)); },
      load_in_a_level);
  const auto update = [&](long id) {
    // Only the id changes. The rest is what the last load left, which fits, as all classes were
    // added with the same name.
    entry.SetClassId(id);
    Must(entry.Update(trans));
  };
  bench.Compare("Update", 1.5, 1, kCount, update, [&](long id) { classes.Update({id}); });

  PlainStatement list(bench.plain(),
                      "SELECT attributes_id, class_id, is_deleted_bool, is_delete_pending_bool, is_hidden_bool, "
                      "modtimestamp_tms, name, parent_id, sublevel, timestamp_tms, was_imported_bool "
                      "FROM abmc_class ORDER BY class_id");
  const auto walk = [&](long) {
    ClassEDIterator* iterator = nullptr;
    Must(ClassEditList().Load(&iterator, trans));
    Must(Bench::Count(iterator) == kCount);
  };
  bench.Compare("list load and walk", 2, 1, 9, walk, [&](long) { list.Run(); });

  // The batch load must come before the update, because it fills the tags whose ids and values
  // both sides then write. Each of the nine ids stands for a whole batch of 50,000 classes.
  std::vector<DisplayIndexNextTag> tags(kCount);
  PlainStatement read_order(bench.plain(), "SELECT class_id, display_index_next FROM abmc_class");
  bench.Compare(
      "BatchLoadDispIndex", 1.5, 1, 9,
      [&](long) { Must(KAVROClassEditListElement::BatchLoadDispIndex(tags.data(), kCount, trans)); },
      [&](long) { read_order.Run(); });
  PlainStatement write_order(bench.plain(), "UPDATE abmc_class SET display_index_next = ? WHERE class_id = ?");
  bench.Compare(
      "UpdateDispIndex", 1.5, 1, 9, [&](long) { Must(KAVROClassEditListElement::UpdateDispIndex(tags, trans)); },
      [&](long) {
        for (const DisplayIndexNextTag& tag : tags) write_order.Run({tag.display_index_next_value, tag.pk_value});
      });
}

namespace {

/// A few of a class's setters, of numbers and of a text.
void SetSome(KAVROClassEditListElement& entry, long id) {
  // Consecutive ids alternate between two sets of values, with a long and a short name, so a call
  // does not just repeat the values of the one before.
  const bool odd = (id & 1) != 0;
  entry.SetAttributesId(id);
  entry.SetWasImported(static_cast<short>(odd));
  entry.SetIsHidden(static_cast<short>(odd));
  Must(entry.SetName(odd ? "Wholesale and export" : "Retail") == 0);
}

}  // namespace

BENCH_CASE(listed_classes) {
  constexpr long kCount = 50'000;
  DBMgr::DMTransaction* trans = bench.trans();
  KAVROClassEditListElement entry;
  bench.Prepare(1, kCount, [&](long id) {
    entry.SetClassId(id);
    entry.SetName("Wholesale and export");
    Must(entry.Add(trans));
  });
  bench.Mirror();

  PlainStatement list(bench.plain(),
                      "SELECT attributes_id, class_id, is_deleted_bool, is_delete_pending_bool, is_hidden_bool, "
                      "modtimestamp_tms, name, parent_id, sublevel, timestamp_tms, was_imported_bool "
                      "FROM abmc_class ORDER BY class_id");
  bench.Compare(
      "list walked, keeping a copy of each element", 1.5, 1, 9,
      [&](long) {
        // Declared before the iterator and so destroyed after it: the copies have to stand without
        // the iterator they came from.
        std::vector<KAVROClassEditListElement> kept;
        ClassEDIterator* loaded = nullptr;
        Must(ClassEditList().Load(&loaded, trans));
        const std::unique_ptr<ClassEDIterator> iterator(loaded);
        while (const KAVROClassEditListElement* element = iterator->GetNext()) kept.push_back(*element);
        Must(kept.size() == kCount);
      },
      [&](long) {
        // The 11 matches the number of columns that `list` selects; a change to one needs a change
        // to the other.
        std::vector<PlainRow<11, 64>> kept;
        Must(list.Keep(kept) == kCount);
      });

  // The iterator's own element, as GetNext gives it.
  ClassEDIterator* loaded = nullptr;
  Must(ClassEditList().Load(&loaded, trans));
  const std::unique_ptr<ClassEDIterator> iterator(loaded);
  // `listed` points to what the iterator holds, so the iterator has to live until the comparison
  // ends, and GetNext is not called again.
  const KAVROClassEditListElement* listed = iterator->GetNext();
  // Loads the class that was listed first, so that both sides copy the same record.
  Must(entry.Load(listed->GetClassId(), trans));
  bench.CompareCopies("class", 100'000, *listed, entry, SetSome);
}
