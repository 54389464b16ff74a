% The Wigner coefficients of int32 arguments in doubled units, and their checks in order.
i = @int32;
disp(sprintf('%.15g,', wigner_3j(i(2),i(2),i(0),i(0),i(0),i(0)), wigner_3j(i(1),i(1),i(2),i(1),i(-1),i(0)), wigner_3j(i(2),i(2),i(6),i(0),i(0),i(0))))
disp(sprintf('%.15g,', wigner_6j(i(2),i(2),i(2),i(2),i(2),i(2))))
disp(sprintf('%.15g,', wigner_9j(i(2),i(2),i(0),i(2),i(2),i(0),i(0),i(0),i(0))))
disp(sprintf('%.15g,', wigner_3j(i([2 4]),i(2),i(0),i(0),i(0),i(0))))
fails(@() wigner_3j(2,2,0,0,0,0))
fails(@() wigner_6j(i(2),i(2),i(2),i(2),i(2),2))
fails(@() wigner_9j(i(2),i(2),i(0),i(2),i(2),i(0),i(0),i(0),0))
fails(@() wigner_3j(i(2),i(2),i(0),i(0),i(0)))
fails(@() wigner_9j(i(2),i(2),i(0),i(2),i(2),i(0),i(0),i(0),i(0),i(0)))
fails(@() wigner_3j(i(2),i(2),i([]),i(0),i(0),i(0)))
fails(@() wigner_3j(i(-2),i(2),i(0),i(0),i(0),i(0)))
try, [a,b] = wigner_3j(i(2),i(2),i(0),i(0),i(0),i(0)); catch e, disp(e); end
try, [a,b] = wigner_3j(2,i(2),i(0),i(0),i(0),i(0)); catch e, disp(e); end
