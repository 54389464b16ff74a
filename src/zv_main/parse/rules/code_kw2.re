    "else"         { return rule_id::kw_else; }
    "elseif"       { return rule_id::kw_elseif; }
    "switch"       { return rule_id::kw_switch; }
    "otherwise"    { return rule_id::kw_otherwise; }
    "case"         { return rule_id::kw_case; }
    "for"          { return rule_id::kw_for; }
    "break"        { return rule_id::kw_break; }
    "return"       { return rule_id::kw_return; }
    "continue"     { return rule_id::kw_continue; }
    "while"        { return rule_id::kw_while; }
    "exit" | "quit" { return rule_id::kw_exit; }
    "QUIB_END_OF_STRING" { return rule_id::kw_quib_end; }
    "function"     { return rule_id::kw_function; }
    "end"          { return rule_id::kw_end; }
    "%" [^\n]*     { return rule_id::skip; }
    "..." TEXTC* "\n" { return rule_id::continuation; }
    "0" [xX] [0-9A-Fa-f]+ INTSUF? | "0" [bB] [01]+ INTSUF? { return rule_id::radix_int; }
    "0" [xX] [0-9A-Fa-f]+ "i" | "0" [bB] [01]+ "i" { return rule_id::radix_imag; }
