    [*/-]          { return rule_id::mul_sub_div; }
    "+"            { return rule_id::plus; }
    "^"            { return rule_id::caret; }
    "\\"           { return rule_id::backslash; }
    ".+"           { return rule_id::dot_plus; }
    ".-"           { return rule_id::dot_minus; }
    ".*"           { return rule_id::dot_star; }
    "./"           { return rule_id::dot_slash; }
    ".\\"          { return rule_id::dot_backslash; }
    ".^"           { return rule_id::dot_caret; }
    "("            { return rule_id::lparen; }
    ")"            { return rule_id::rparen; }
    [ \t]+         { return rule_id::blanks; }
    "," [ \t]*     { return rule_id::comma; }
    "["            { return rule_id::lbracket; }
    "]"            { return rule_id::rbracket; }
