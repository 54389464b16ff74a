    "0" [bB] [01]* [2-9A-Za-z] { return rule_id::bad_binary; }
    "0" [xX] [0-9A-Fa-f]* [G-Zg-z] { return rule_id::bad_hex; }
    ID / [ \t]* ":"? "=" [ \t]* VSTART { return rule_id::ident_assign; }
    ID             { return rule_id::ident; }
