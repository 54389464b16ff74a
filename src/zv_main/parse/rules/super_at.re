    "@"            { return rule_id::super_at; }
    $              { return rule_id::none; }
    *              { m.cursor = m.match_begin(); return rule_id::none; }
