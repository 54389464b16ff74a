% Empty operands: [] is skipped, other empties still take part in the class.
a = [[] 1 2]
b = [1 2 []]
size([zeros(1, 0), 1])
size([zeros(0, 3); ones(2, 3)])
size([zeros(0, 3), ones(2, 2)])
class([int8([]) 1.5])
[int8([]) 1.5]
class([[] 'a'])
class(['' 1])
class([1 ''])
size([[]; 1 2])
size([[], []])
% An empty operand that does not fit the running shape resets it.
size([zeros(0, 3); zeros(0, 2)])
size([zeros(0, 3); zeros(0, 3)])
size([zeros(2, 0), zeros(3, 0)])
size([zeros(2, 0), zeros(2, 0)])
size([ones(2, 3); zeros(0, 2)])
size([zeros(0, 2); ones(2, 3)])
