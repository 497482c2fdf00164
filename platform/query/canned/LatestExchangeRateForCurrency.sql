-- A currency's rates up to a date, the latest first. Both id parameters are that currency's.
SELECT exchange_rate_history_id, currency_id, as_of_date, exchange_rate, isAutoRate, name, is_hidden_bool,
       is_deleted_bool, is_delete_pending_bool, timestamp_tms, modtimestamp_tms, company_id
FROM abmc_exchange_rate_history
WHERE currency_id = :CurrencyIdA AND currency_id = :CurrencyIdB
  AND as_of_date <= CAST(:AsOfDate AS DATE) AND ISNULL(is_deleted_bool, 0) = 0
ORDER BY as_of_date DESC, exchange_rate_history_id DESC
