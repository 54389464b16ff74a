    "0" [bB] [01]* [0-9A-Za-z] { return rule_id::bad_binary; }
    "0" [xX] [0-9A-Fa-f]* [0-9A-Za-z] { return rule_id::bad_hex; }
    ID / [ \t]* "=" [ \t]* VSTART VCHAR* { return rule_id::ident_assign; }
    ID             { return rule_id::ident; }
