% Declaration errors of arguments blocks: each function file breaks one rule and is refused
% when it is loaded, before its body runs.
names = {'attr_twice', 'attr_both', 'attr_valued', 'attr_negated', 'attr_other_valued', ...
         'attr_unknown', 'attr_repeating_value', 'repeating_input', 'repeating_output', ...
         'input_after_output', 'repeating_after_output', 'declares_varargin', ...
         'declares_varargout', 'output_default', 'required_after_optional', 'inputs_differ', ...
         'inputs_reordered', 'outputs_differ', 'size_one_entry', 'size_fraction', ...
         'validator_no_input', 'validator_without_argument', 'validator_later_argument', ...
         'validator_expression'};
for k = 1:numel(names)
  f = str2func(names{k});
  try
    f(1);
    disp([names{k}, ': accepted']);
  catch err
    disp([names{k}, ': ', err]);
  end
end
% A refused definition stays refused on the next call.
try
  attr_twice(1);
catch err
  disp(err);
end
