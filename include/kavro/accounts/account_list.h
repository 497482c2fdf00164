#pragma once

#include <kavro/accounts/account.h>
#include <kavro/core/edit_list.h>

/// Its elements hold about half of an account's fields: among others they lack the routing number and the reconcile
/// data. The bank number comes plain. One that does not fit, as an enciphered one does not when it fails to decipher,
/// comes empty, goes to ReportDecryptionError, and does not end the walk.
class KAVRO_API AccountEDIterator : public kavro::ElementIterator<KAVROAccountEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROAccountEditListElement* GetNext();
};

/// The chart of accounts, by id. An account counts as changed when either of its rows is.
class KAVRO_API AccountEditList : public EditList {
 public:
  void Load(AccountEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(AccountEDIterator** out, DBMgr::DMTransaction* trans);
};
