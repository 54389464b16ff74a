    BLOCK_C        { return rule_id::skip; }
    BLOCK_PCT      { return rule_id::skip; }
    "'"            { return rule_id::quote; }
    DOT            { return rule_id::period; }
    [\v\f\r]+      { return rule_id::skip; }
    "@"            { return rule_id::at; }
    "!"            { return rule_id::bang; }
    "|"            { return rule_id::bar; }
    "&"            { return rule_id::amp; }
    "||"           { return rule_id::bar_bar; }
    "&&"           { return rule_id::amp_amp; }
    "~"            { return rule_id::tilde; }
    ">"            { return rule_id::greater; }
    "<"            { return rule_id::less; }
    "~=" | "!="    { return rule_id::not_equal; }
    "=="           { return rule_id::equal_equal; }
    ">="           { return rule_id::greater_equal; }
    "<="           { return rule_id::less_equal; }
    "::"           { return rule_id::colon_colon; }
    ":" / [ \t]* [),}] { return rule_id::colon_all; }
    ":"            { return rule_id::colon; }
    "="            { return rule_id::assign; }
