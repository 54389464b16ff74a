    ".'"           { return rule_id::dot_quote; }
    "\""           { return rule_id::dquote; }
    ANY            { return rule_id::any_char; }
    $              { return rule_id::none; }
    *              { m.cursor = m.match_begin(); return rule_id::none; }
