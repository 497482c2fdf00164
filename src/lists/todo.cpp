#include <kavro/lists/todo.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROTodoEditListElement;
using Row = TodoRow;

const Table<Row> kTodos{
    "abmc_todo",
    kTransactionTableCodes,
    {
        FlaggedColumns("todo_id", "todo_abm_id"),
        Number("is_done_bool", &Row::is_done),
        Timestamp("remind_date", &Row::remind_date),
        Text("todo_text", &Row::todo_text),
        Number("alternate_id", &Row::alternate_id).NullWhenZero(),
        Number("name_id", &Row::name_id).NullWhenZero(),
        Text("contact_info", &Row::contact_info),
        Number("todo_status_id", &Row::todo_status_id).NullWhenZero(),
        Number("todo_priority_id", &Row::todo_priority_id).NullWhenZero(),
        Number("todo_type_id", &Row::todo_type_id).NullWhenZero(),
        Number("entity_type_id", &Row::entity_type_id).NullWhenZero(),
        Text("rich_desc", &Row::rich_desc),
    },
};

const List<Element> kTodoList{
    {.type = DBVelMarType::Todo, .table = abmc_todo, .order = todo_id},
    {
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsByte(is_done_bool, &Element::SetIsDone),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsDate(remind_date, &Element::SetRemindDate),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsLong(todo_id, &Element::SetTodoId),
        AsText(todo_text, &Element::SetTodoText),
        AsLong(todo_priority_id, &Element::SetTodoPriorityId),
        AsLong(todo_type_id, &Element::SetTodoTypeId),
        AsLong(entity_type_id, &Element::SetEntityTypeId),
        AsLong(alternate_id, &Element::SetAlternateId),
    },
    {.id = &Element::GetTodoId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kTodos.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kTodos.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kTodos.Update(*this, row_, trans); }

const Element* TodoEDIterator::GetNext() { return kTodoList.GetNext(*this, element_); }

void TodoEditList::Load(TodoEDIterator** out, DMTransaction* trans) { kTodoList.Load(out, trans).Ignore(); }

void TodoEditList::LoadElementsByModTime(TodoEDIterator** out, DMTransaction* trans) {
  kTodoList.LoadElementsByModTime(out, trans).Ignore();
}
