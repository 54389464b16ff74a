    "++"           { return rule_id::plus_plus; }
    "--"           { return rule_id::minus_minus; }
    "try"          { return rule_id::kw_try; }
    "catch"        { return rule_id::kw_catch; }
    "throw"        { return rule_id::kw_throw; }
    "classdef"     { return rule_id::kw_classdef; }
    "global"       { return rule_id::kw_global; }
    "persistent"   { return rule_id::kw_persistent; }
