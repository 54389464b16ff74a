    "{"            { return rule_id::lbrace; }
    "}"            { return rule_id::rbrace; }
