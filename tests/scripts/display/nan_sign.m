% 0/0 gives a NaN with its sign bit set on common hardware; it shows as NaN all the same.
x = 0/0
y = [1 0/0 -(0/0) -Inf]
s = single(0/0)
z = 1 + (0/0)*1i
sp = sparse([0/0 1])
c = {0/0, [1 0/0]}
st.a = 0/0;
st
disp(0/0)
format long
x
format short e
y
format
