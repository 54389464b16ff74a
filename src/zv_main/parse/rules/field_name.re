    DOT            { return rule_id::field_dot; }
    "=="           { return rule_id::field_equal_equal; }
    ":"            { return rule_id::field_colon; }
    "="            { return rule_id::field_assign; }
    "{"            { return rule_id::field_lbrace; }
    "}"            { return rule_id::field_rbrace; }
    ID             { return rule_id::field_name; }
    "\n" | ANY     { return rule_id::field_other; }
    $              { return rule_id::none; }
