a = 0x1F
b = 0xFFs8
c = 0b101s8
d = 1d3
e = 2.5j
f = 0x1FFs8
g = 1
